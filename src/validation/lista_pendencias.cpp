#include "validation/lista_pendencias.h"

#include "base/formatacao.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Quebra = QStringLiteral("\n");
const QString Separador = QStringLiteral("  ");

// Establishment suffix or incorporation CNPJ, for the format that shows it.
QString Identificador(const PendenciaLista& p) {
    if (p.estabelecimento.size() == 6)
        return AplicaMascara(p.estabelecimento, MascaraReceita);
    if (p.incorporacao.size() == 14)
        return AplicaMascara(p.incorporacao, MascaraCNPJ);
    return {};
}

} // namespace

namespace {

QList<PendenciaLista> CarregaPendencias(const QString& ordem) {
    QSqlQuery consulta = Executa({QStringLiteral("SELECT * FROM ERRO ORDER BY ") + ordem, {}});
    QList<PendenciaLista> linhas;
    while (consulta.next())
        linhas.append(PendenciaDoRegistro(consulta.record()));
    return linhas;
}

} // namespace

PendenciaLista PendenciaDoRegistro(const QSqlRecord& r) {
    const auto t = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
    return {t("Nu_Botao"), t("No_Pasta"), t("Nu_Ficha"), t("NO_FICHA"), t("Nu_Mensagem"),
            t("In_Mensagem").trimmed(), t("No_Mensagem"), t("No_Pa"),
            t("In_Grupo_Tributo"), t("co_grupo_tributo"), t("Co_Receita"),
            t("Nu_CNPJ_Estabelecimento"), t("Nu_CNPJ_Incorporacao"), t("NO_CREDITO"),
            t("In_Tipo_Formato_Mensagem"), t("Nu_Quota")};
}

QString ChavePendencia(const PendenciaLista& p) {
    return QStringList{p.botao,           p.ficha,        p.grupo,   p.receita,
                       p.estabelecimento, p.incorporacao, p.periodo, p.credito,
                       p.codigo,          p.mensagem}
        .join(QChar(0x1f));
}

QList<PendenciaLista> CarregaPendenciasLista() {
    return CarregaPendencias(QStringLiteral("Nu_Botao, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Co_Receita, "
                                            "Nu_Ficha, No_Pa_Invertido, No_Pa, Nu_Quota, Nu_Mensagem"));
}

QList<PendenciaLista> CarregaPendenciasRelatorio() {
    return CarregaPendencias(QStringLiteral("Nu_Botao, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, "
                                            "Nu_CNPJ_Incorporacao, Co_Receita, Nu_Ficha, No_Pa_Invertido, No_Pa, "
                                            "Nu_Quota, Nu_Mensagem"));
}

QString ReceitaMostrada(const QString& receita) {
    return receita.size() == 6 ? receita.left(4) + QLatin1Char('-') + receita.mid(4, 2) : receita;
}

QString TextoNomeFicha(const PendenciaLista& p) {
    const QString receita = ReceitaMostrada(p.receita);
    if (p.formato == u"03")
        return p.pasta + Quebra + p.nomeGrupo + Separador + receita;
    if (p.formato == u"04")
        return p.pasta + Quebra + p.nomeFicha + Quebra + p.nomeGrupo + Separador + receita +
               Separador + p.periodo;
    if (p.formato == u"09")
        return p.pasta + Quebra + p.nomeFicha + Quebra + p.nomeGrupo + Separador +
               Identificador(p) + Separador + receita + Separador + p.periodo + Separador;
    if (p.formato == u"69")
        return p.nomeFicha;
    return p.pasta + Quebra + p.nomeFicha;
}

bool FichaDeCredito(const QString& ficha) {
    static const QStringList fichas = {"11", "12", "13", "14", "15", "16", "21",
                                       "22", "23", "24", "25", "31", "32", "33"};
    return fichas.contains(ficha.left(2));
}

QString PalavraGravidade(const QString& classe) {
    if (classe == u"2" || classe == u"3")
        return QStringLiteral("ERRO");
    if (classe == u"1" || classe == u"4" || classe == u"5")
        return QStringLiteral("AVISO");
    return {};
}

QString TextoDescricao(const PendenciaLista& p) {
    if (!FichaDeCredito(p.ficha) || p.credito.isEmpty())
        return p.mensagem;
    const qsizetype valor = p.credito.indexOf(QStringLiteral("Vr."));
    if (valor >= 0)
        return p.credito.left(valor) + Quebra + p.credito.mid(valor) + Quebra + p.mensagem;
    return p.credito + Quebra + p.mensagem;
}

CabecalhoPendencias CabecalhoDaDeclaracao(int idDeclaracao) {
    CabecalhoPendencias cabecalho;
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT Nu_CNPJ, In_sofg, In_Situacao_Especial, Da_Evento "
                       "FROM DECLARACAO WHERE id_declaracao = :id"),
        {}}.vincula(QStringLiteral(":id"), idDeclaracao));
    if (!consulta.next())
        return cabecalho;
    const QString sofg = consulta.value(1).toString();
    const QString situacao = consulta.value(2).toString().trimmed();
    cabecalho.cnpj = AplicaMascara(consulta.value(0).toString().trimmed(), MascaraCNPJ);
    cabecalho.semestreAno = sofg.left(4) + QStringLiteral(" / ") + sofg.mid(4, 2);
    // A normal declaration has no event date to show.
    const QString nome = situacao == u"0" ? QString() : NomeSituacao(situacao);
    cabecalho.situacao =
        nome.isEmpty() ? QStringLiteral("Normal")
                       : nome + QStringLiteral(" - ") +
                             AplicaMascara(InverteData(consulta.value(3).toString().trimmed(), 1),
                                           MascaraData);
    return cabecalho;
}

QString LegendaPendencias() {
    return QStringLiteral(
        "ERRO  >>>  IMPEDE a gravação da declaração.\n"
        "AVISO >>>  NÃO IMPEDE a gravação da declaração. Além disso, não contempla "
        "todas as possibilidades de\n"
        "verificação e pode, inclusive, não se aplicar à situação da pessoa "
        "jurídica declarante.");
}
