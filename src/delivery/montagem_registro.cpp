#include "delivery/montagem_registro.h"

#include "base/messages.h"
#include "base/programa.h"
#include "delivery/erros_zev.h"
#include "store/campos_leiaute.h"
#include "store/records.h"

#include <QHash>
#include <QStringBuilder>
#include <QSqlField>
#include <algorithm>
#include <array>
#include <type_traits>

namespace {

// The parts of a text, joined at the end with one allocation and one copy each: a record's
// key is made of some fifteen short parts, and appending them one by one costs more than the
// copying.
class PartesDoTexto {
public:
    void acrescenta(QStringView parte) { m_partes[m_quantas++] = parte; }
    QString junta() const {
        qsizetype tamanho = 0;
        for (int i = 0; i < m_quantas; ++i)
            tamanho += m_partes[i].size();
        QString texto(tamanho, Qt::Uninitialized);
        QChar* destino = texto.data();
        for (int i = 0; i < m_quantas; ++i) {
            std::copy(m_partes[i].begin(), m_partes[i].end(), destino);
            destino += m_partes[i].size();
        }
        return texto;
    }

private:
    std::array<QStringView, 16> m_partes;
    int m_quantas = 0;
};

} // namespace

QString Monta_CHAVE_ZEV(const QString& nuFicha) {
    return Monta_CHAVE_ZEV(nuFicha, *RegDeclaracao(), *RegDebito(), *RegQuota());
}

QString Monta_CHAVE_ZEV(const QString& nuFicha, const DadosDeclaracao& declaracao,
                        const DadosDebito& debito, const DadosQuota& quota) {
    const QStringView ficha = QStringView(nuFicha).left(2);
    PartesDoTexto chave;
    chave.acrescenta(u"R");
    chave.acrescenta(ficha);
    chave.acrescenta(declaracao.cnpj.texto());
    chave.acrescenta(declaracao.semestreAno.texto());
    chave.acrescenta(declaracao.situacaoEspecial.texto());
    chave.acrescenta(declaracao.dataEvento.texto());
    if (TamanhoChave(nuFicha) == 32)
        return chave.junta();

    for (const QString* parte : {&debito.grupoTributo, &debito.receita, &debito.periodicidade,
                                 &debito.anoApuracao, &debito.mesApuracao, &debito.diaApuracao})
        chave.acrescenta(*parte);
    const QStringView estabelecimento = QStringView(debito.cnpjEstabelecimento).trimmed();
    chave.acrescenta(estabelecimento.isEmpty() ? QStringView(u"000000") : estabelecimento.right(6));
    const QStringView incorporacao = QStringView(debito.cnpjIncorporacao).trimmed();
    chave.acrescenta(incorporacao.isEmpty() ? QStringView(u"00000000000000") : incorporacao);
    const int s = ficha.toInt();
    if (s != 30)
        chave.acrescenta(s >= 31 && s <= 33 ? QStringView(quota.numero).trimmed() : QStringView(u"0"));
    return chave.junta();
}

namespace {

// The fields of a sheet's record, worked out once for as long as the dictionary's lines for
// it stay the same (a whole file is written from one reading of the dictionary).  They are
// kept by where the lines lie: each entry holds its lines, so no other lines can come to lie
// there while it is kept, and finding it costs no hashing of the sheet's number.
const QList<CampoLeiaute>& CamposGuardados(const QString& nuFicha, const QList<LinhaLeiaute>& linhas) {
    struct Guardados {
        QString ficha;
        QList<LinhaLeiaute> linhas; // keeps the lines the fields point to
        QList<CampoLeiaute> campos;
    };
    static QHash<const LinhaLeiaute*, Guardados> guardados;
    // Each reading of the dictionary brings new lines: the entries of earlier ones go.
    if (guardados.size() > 64 && !guardados.contains(linhas.constData()))
        guardados.clear();
    Guardados& daFicha = guardados[linhas.constData()];
    if (daFicha.linhas.constData() != linhas.constData() || daFicha.linhas.size() != linhas.size() ||
        daFicha.ficha != nuFicha || linhas.isEmpty()) {
        daFicha.ficha = nuFicha;
        daFicha.linhas = linhas;
        daFicha.campos = CamposDaFicha(nuFicha, daFicha.linhas);
    }
    return daFicha.campos;
}

QMetaType TipoDoValor(const QSqlRecord& linha, int coluna) {
    return linha.field(coluna).metaType();
}
QMetaType TipoDoValor(const LinhasEmBloco::Linha& linha, int coluna) {
    return linha.value(coluna).metaType();
}

// Appends one field of a row; false when its format is unknown.
template <typename Linha>
bool AcrescentaCampo(QString& campos, const CampoLeiaute& campo, const Linha& linha) {
    const int formato = campo.linha->formato[0];
    // Looking the name up costs a copy of the field: only the formats that read it do.
    const QString coluna =
        campo.coluna >= 0 && FormatoUsaNomeDaColuna(formato) ? linha.fieldName(campo.coluna) : QString();
    bool conhecido = true;
    // A block's row gives its values where they lie.
    if constexpr (std::is_same_v<Linha, LinhasEmBloco::Linha>)
        AcrescentaTextoDoCampo(campos, formato, campo.linha->tamanho, ValorDoCampo(linha, campo.coluna),
                               coluna, &conhecido);
    else
        AcrescentaTextoDoCampo(campos, formato, campo.linha->tamanho,
                               campo.coluna >= 0 ? linha.value(campo.coluna) : QVariant(), coluna,
                               &conhecido);
    return conhecido;
}

// The fields appended to what campos holds (a record's key, or nothing).
template <typename Linha>
QString MontaCamposDe(const QString& nuFicha, const QList<LinhaLeiaute>& linhas, const Linha& linha,
                      QString campos = {}) {
    if (!linhas.isEmpty())
        campos.reserve(campos.size() + linhas.first().tamanhoRegistro);
    for (const CampoLeiaute& campo : CamposGuardados(nuFicha, linhas)) {
        if (!AcrescentaCampo(campos, campo, linha)) {
            const int tipo = campo.coluna >= 0 ? TipoDoValor(linha, campo.coluna).id() : 0;
            MostraTexto(QStringLiteral(" Campo: ") + (campo.coluna >= 0 ? linha.fieldName(campo.coluna) : QString()) + QStringLiteral("  Tipo: ") +
                            QString::number(tipo) + QStringLiteral("  sem tratamento."),
                        Botoes::OK + Botoes::Critico);
        }
    }
    return campos;
}

template <typename Linha>
QString Monta_REG_ZEV_De(const QString& nuFicha, const Linha& linha) {
    RegistraRotina(QStringLiteral("Monta_REG_ZEV"));
    QString chave = Monta_CHAVE_ZEV(nuFicha);
    // Within a write the sheet's lines are read once and then taken where they lie.
    if (const QList<LinhaLeiaute>* lidas = LinhasLeiauteNaMemoria(nuFicha))
        return MontaCamposDe(nuFicha, *lidas, linha, std::move(chave));
    for (;;) {
        QSqlError erro;
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(nuFicha, &erro);
        if (linhas)
            return MontaCamposDe(nuFicha, *linhas, linha, std::move(chave));
        if (!RepeteAposErroBanco(erro))
            return chave;
    }
}

} // namespace

const QList<CampoLeiaute>& CamposDoRegistro(const QString& nuFicha, const QList<LinhaLeiaute>& linhas) {
    return CamposGuardados(nuFicha, linhas);
}

bool AcrescentaCampos(QString& registro, const QList<CampoLeiaute>& campos,
                      const LinhasEmBloco::Linha& linha) {
    for (const CampoLeiaute& campo : campos)
        if (!AcrescentaCampo(registro, campo, linha))
            return false;
    return true;
}

QString MontaCampos(const QString& nuFicha, const QList<LinhaLeiaute>& linhas,
                    const QSqlRecord& linha) {
    return MontaCamposDe(nuFicha, linhas, linha);
}

QString MontaCampos(const QString& nuFicha, const QList<LinhaLeiaute>& linhas,
                    const LinhasEmBloco::Linha& linha) {
    return MontaCamposDe(nuFicha, linhas, linha);
}

QString Monta_REG_ZEV(const QString& nuFicha, const QSqlRecord& linha) {
    return Monta_REG_ZEV_De(nuFicha, linha);
}

QString Monta_REG_ZEV(const QString& nuFicha, const LinhasEmBloco::Linha& linha) {
    return Monta_REG_ZEV_De(nuFicha, linha);
}
