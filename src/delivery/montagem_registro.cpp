#include "delivery/montagem_registro.h"

#include "base/messages.h"
#include "base/programa.h"
#include "delivery/erros_zev.h"
#include "store/campos_leiaute.h"
#include "store/records.h"

#include <QSqlField>

QString Monta_CHAVE_ZEV(const QString& nuFicha) {
    const DadosDeclaracao& declaracao = *RegDeclaracao();
    const QString identificacao = declaracao.cnpj.texto() + declaracao.semestreAno.texto() +
                                  declaracao.situacaoEspecial.texto() +
                                  declaracao.dataEvento.texto();
    QString chave = QLatin1Char('R') + nuFicha.left(2) + identificacao;
    const int s = nuFicha.left(2).toInt();
    if (TamanhoChave(nuFicha) == 32)
        return chave;

    const DadosDebito& debito = *RegDebito();
    chave += debito.grupoTributo + debito.receita + debito.periodicidade + debito.anoApuracao +
             debito.mesApuracao + debito.diaApuracao;
    const QString estabelecimento = debito.cnpjEstabelecimento.trimmed();
    chave += estabelecimento.isEmpty() ? QString(6, QLatin1Char('0')) : estabelecimento.right(6);
    const QString incorporacao = debito.cnpjIncorporacao.trimmed();
    chave += incorporacao.isEmpty() ? QString(14, QLatin1Char('0')) : incorporacao;
    if (s == 30)
        return chave;
    chave += s >= 31 && s <= 33 ? RegQuota()->numero.trimmed() : QStringLiteral("0");
    return chave;
}

QString MontaCampos(const QString& nuFicha, const QList<LinhaLeiaute>& linhas,
                    const QSqlRecord& linha) {
    QString campos;
    for (const CampoLeiaute& campo : CamposDaFicha(nuFicha, linhas)) {
        const QVariant valor = campo.coluna >= 0 ? linha.value(campo.coluna) : QVariant();
        const int formato = campo.linha->formato[0];
        // Looking the name up costs a copy of the field: only the formats that read it do.
        const QString coluna = campo.coluna >= 0 && FormatoUsaNomeDaColuna(formato) ? linha.fieldName(campo.coluna)
                                                                                      : QString();
        bool conhecido = true;
        campos += TextoDoCampo(formato, campo.linha->tamanho, valor, coluna, &conhecido);
        if (!conhecido) {
            const int tipo = campo.coluna >= 0 ? linha.field(campo.coluna).metaType().id() : 0;
            MostraTexto(QStringLiteral(" Campo: ") + (campo.coluna >= 0 ? linha.fieldName(campo.coluna) : QString()) + QStringLiteral("  Tipo: ") +
                            QString::number(tipo) + QStringLiteral("  sem tratamento."),
                        Botoes::OK + Botoes::Critico);
        }
    }
    return campos;
}

QString Monta_REG_ZEV(const QString& nuFicha, const QSqlRecord& linha) {
    RegistraRotina(QStringLiteral("Monta_REG_ZEV"));
    const QString chave = Monta_CHAVE_ZEV(nuFicha);
    for (;;) {
        QSqlError erro;
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(nuFicha, &erro);
        if (linhas)
            return chave + MontaCampos(nuFicha, *linhas, linha);
        if (!RepeteAposErroBanco(erro))
            return chave;
    }
}
