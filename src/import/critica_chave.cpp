#include "import/critica_chave.h"

#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "store/consulta_sql.h"
#include "store/records.h"
#include "validation/criticas_campos.h"
#include "validation/periodo_apuracao.h"
#include "validation/referencias_verificacao.h"

#include <QSqlQuery>

namespace {

const QString Invalido = QStringLiteral("900020");
const QString Zeros6 = QStringLiteral("000000");
const QString Zeros14 = QStringLiteral("00000000000000");

// Field numbers of the key parts in every sheet's layout.
enum CampoChave {
    CampoCNPJ = 2,
    CampoSofg = 3,
    CampoSituacao = 4,
    CampoEvento = 5,
    CampoGrupo = 6,
    CampoReceita = 7,
    CampoPeriodicidade = 8,
    CampoAno = 9,
    CampoMes = 10,
    CampoDia = 11,
    CampoEstabelecimento = 12,
    CampoIncorporacao = 13,
    CampoPosicao70 = 14,
};

struct ReceitaTabela {
    bool existe = false;
    QString periodicidade;
    QString tipo; // In_VYR
};

// The row of TRIBUTO for a debt's code: the exact code when the table has it, else the first
// code of the group with the same four digits.
ReceitaTabela ProcuraReceita(const ReferenciasVerificacao& referencias, const QString& receita,
                             const QString& grupo) {
    const ReferenciasVerificacao::Receita* achada = nullptr;
    const auto exata = referencias.receitas.constFind(receita);
    if (exata != referencias.receitas.constEnd() && exata->grupo == grupo) {
        achada = &*exata;
    } else {
        QString primeira;
        for (auto it = referencias.receitas.constBegin(); it != referencias.receitas.constEnd(); ++it) {
            if (it->grupo == grupo && it.key().left(4) == receita.left(4) && (primeira.isNull() || it.key() < primeira)) {
                primeira = it.key();
                achada = &*it;
            }
        }
    }
    ReceitaTabela r;
    if (achada) {
        r.existe = true;
        r.periodicidade = achada->periodicidade;
        r.tipo = achada->tipo;
    }
    return r;
}

void ConfereDebito(const ReferenciasVerificacao& referencias, const QString& reg, auto achado) {
    const DadosDeclaracao& d = *RegDeclaracao();
    const QString grupo = Trecho(reg, 33, 2);
    const QString receita = Trecho(reg, 35, 6);
    const QString periodicidade = Trecho(reg, 41, 1);
    const bool grupoValido =
        SoDigitos(grupo) && ValorNumerico(grupo) >= 1 && ValorNumerico(grupo) <= 12;
    if (!grupoValido)
        achado(CampoGrupo, Invalido);

    ReceitaTabela tabela;
    if (!SoDigitos(receita) || receita == Zeros6)
        achado(CampoReceita, Invalido);
    else if (!CriticaDigitoReceita(receita.left(4)))
        achado(CampoReceita, QStringLiteral("900280"));
    else if (grupoValido) {
        tabela = ProcuraReceita(referencias, receita, grupo);
        if (!tabela.existe)
            achado(CampoReceita, QStringLiteral("900290"));
        else if (tabela.tipo != u"1" && tabela.tipo != u"2")
            achado(CampoReceita, QStringLiteral("900890"));
    }

    if (!EUmDe(periodicidade, QLatin1String("D S X Q M B T U E A")))
        achado(CampoPeriodicidade, QStringLiteral("900070"));
    else if (tabela.existe && tabela.periodicidade != periodicidade)
        achado(CampoPeriodicidade, QStringLiteral("900090"));
    else if (tabela.existe) {
        ChavePeriodo chave{grupo,
                           receita,
                           periodicidade,
                           Trecho(reg, 42, 4),
                           Trecho(reg, 46, 2),
                           Trecho(reg, 48, 2)};
        PeriodoDeclarado declarado{d.semestreAno.texto().left(4), d.semestreAno.texto().right(2),
                                   d.periodoInicial.texto(),      d.periodoFinal.texto(),
                                   d.situacaoEspecial.texto(),    d.dataEvento.texto()};
        const QString codigo = CriticaPeriodoApuracao(chave, declarado);
        if (!codigo.isEmpty()) {
            const int campo = EUmDe(codigo, QLatin1String("900300 900310 900315 900435 900436 "
                                                          "900440 900445"))
                                  ? CampoAno
                              : EUmDe(codigo, QLatin1String("900320 900374 900375 900376 "
                                                            "900377 900378 900420 900430 "
                                                            "900455 900330"))
                                  ? CampoMes
                                  : CampoDia;
            achado(campo, codigo);
        }
    }

    const QString estabelecimento = Trecho(reg, 50, 6);
    if (grupo == u"03" || grupo == u"09") {
        if (!SoDigitos(estabelecimento))
            achado(CampoEstabelecimento, Invalido);
        else if (!CriticaCNPJ(d.cnpj.texto().left(8) + estabelecimento))
            achado(CampoEstabelecimento, QStringLiteral("900460"));
    } else if (estabelecimento != Zeros6) {
        achado(CampoEstabelecimento,
               SoDigitos(estabelecimento) ? QStringLiteral("900470") : Invalido);
    }
    const QString incorporacao = Trecho(reg, 56, 14);
    if (grupo == u"10") {
        if (!SoDigitos(incorporacao))
            achado(CampoIncorporacao, Invalido);
        else if (incorporacao == Zeros14)
            achado(CampoIncorporacao, QStringLiteral("900485"));
        else if (!CriticaCNPJ(incorporacao))
            achado(CampoIncorporacao, QStringLiteral("900465"));
    } else if (incorporacao != Zeros14) {
        achado(CampoIncorporacao, SoDigitos(incorporacao) ? QStringLiteral("900470") : Invalido);
    }
    if (!EUmDe(Trecho(reg, 70, 1), QLatin1String("0 1")))
        achado(CampoPosicao70, Invalido);
}

// A credit or quota record against the current debt (and quota).
void ConfereVinculo(const QString& reg, int sheet, auto achado) {
    const DadosDebito& debito = *RegDebito();
    const bool quota = sheet >= 30;
    const QString grupo = Trecho(reg, 33, 2);
    if (grupo != debito.grupoTributo)
        achado(CampoGrupo, QStringLiteral("900540"));
    else if (sheet == 16 && grupo != u"09")
        achado(CampoGrupo, QStringLiteral("901010"));
    const QString receita = Trecho(reg, 35, 6);
    if (receita != debito.receita)
        achado(CampoReceita, QStringLiteral("900550"));
    else if (sheet == 16 && receita != u"874101" && receita != u"933101")
        achado(CampoReceita, QStringLiteral("901050"));
    if (Trecho(reg, 41, 1) != debito.periodicidade)
        achado(CampoPeriodicidade, QStringLiteral("900560"));
    if (Trecho(reg, 42, 4) != debito.anoApuracao)
        achado(CampoAno, QStringLiteral("900590"));
    if (Trecho(reg, 46, 2) != debito.mesApuracao)
        achado(CampoMes, quota ? QStringLiteral("900585") : QStringLiteral("900580"));

    const QString dia = Trecho(reg, 48, 2);
    const QString estabelecimento = Trecho(reg, 50, 6);
    const QString incorporacao = Trecho(reg, 56, 14);
    if (quota) {
        if (dia != u"00")
            achado(CampoDia, QStringLiteral("900720"));
        if (estabelecimento != Zeros6)
            achado(CampoEstabelecimento, QStringLiteral("900720"));
        if (incorporacao != Zeros14)
            achado(CampoIncorporacao, QStringLiteral("900720"));
        const QString posicao = Trecho(reg, 70, 1);
        if (sheet == 30 && !EUmDe(posicao, QLatin1String("1 2 3")))
            achado(CampoPosicao70, QStringLiteral("900800"));
        if (sheet > 30 && posicao != RegQuota()->numero.trimmed())
            achado(CampoPosicao70, QStringLiteral("901180"));
        return;
    }
    if (dia != debito.diaApuracao)
        achado(CampoDia, QStringLiteral("900570"));
    const QString estabelecimentoDebito = debito.cnpjEstabelecimento.trimmed().right(6);
    if (grupo == u"03" || grupo == u"09") {
        if (estabelecimento != estabelecimentoDebito)
            achado(CampoEstabelecimento, QStringLiteral("900600"));
    } else if (estabelecimento != Zeros6) {
        achado(CampoEstabelecimento, Invalido);
    }
    if (grupo == u"10") {
        if (incorporacao != debito.cnpjIncorporacao.trimmed())
            achado(CampoIncorporacao, QStringLiteral("900605"));
    } else if (incorporacao != Zeros14) {
        achado(CampoIncorporacao, Invalido);
    }
    if (Trecho(reg, 70, 1) != u"0")
        achado(CampoPosicao70, QStringLiteral("900720"));
}

} // namespace

bool Critica_Chave_TXT(EstadoImportacao& estado, const QString& registro) {
    const int sheet = ValorNumerico(registro.mid(1, 2));
    if (sheet < 2 || sheet > 33)
        return true;
    bool passou = true;
    auto achado = [&](int campo, const QString& codigo) {
        AchadoNoCampo(estado, campo, codigo);
        passou = false;
    };
    const DadosDeclaracao& d = *RegDeclaracao();
    auto confere = [&](int inicio, int tamanho, const QString& esperado, int campo,
                       const QString& codigo) {
        const QString valor = Trecho(registro, inicio, tamanho);
        if (!SoDigitos(valor))
            achado(campo, Invalido);
        else if (valor != esperado)
            achado(campo, codigo);
    };
    confere(4, 14, d.cnpj.texto(), CampoCNPJ, QStringLiteral("900230"));
    confere(18, 6, d.semestreAno.texto(), CampoSofg, QStringLiteral("900240"));
    confere(24, 1, d.situacaoEspecial.texto(), CampoSituacao, QStringLiteral("900260"));
    confere(25, 8, d.dataEvento.texto(), CampoEvento, QStringLiteral("900270"));

    if (sheet == 10)
        ConfereDebito(ReferenciasDaImportacao(estado), registro, achado);
    else if ((sheet >= 11 && sheet <= 16) || (sheet >= 30 && sheet <= 33))
        ConfereVinculo(registro, sheet, achado);
    return passou;
}
