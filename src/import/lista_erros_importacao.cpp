/*
 * Reads the findings an import left in the ERRO table, turns a finding's class code into the label
 * the list prints, counts the errors and warnings among them, and empties the table when the list
 * is closed. Loading and counting do not depend on each other, but after EsqueceErrosImportacao a
 * new load returns nothing.
 */
#include "import/lista_erros_importacao.h"

#include "store/consulta_sql.h"

#include <QSqlQuery>

QList<ErroImportacao> CarregaErrosImportacao() {
    // Rows are sorted by Nu_Ficha cast to an integer, so "10" comes after "9" rather than right
    // after "1".
    QSqlQuery linhas = Executa(
        {QStringLiteral("SELECT Co_Sequencia, No_Pasta, NO_FICHA, NO_CREDITO, Nu_Mensagem, In_Mensagem, No_Mensagem "
                        "FROM ERRO ORDER BY CAST(Nu_Ficha AS INTEGER)"),
         {}});
    QList<ErroImportacao> erros;
    while (linhas.next()) {
        const auto t = [&linhas](int coluna) { return linhas.value(coluna).toString(); };
        // Every column is trimmed except the field text (column 3) and the message (column 6),
        // which keep their padding.
        erros.append({t(0).trimmed(), t(1).trimmed(), t(2).trimmed(), t(3), t(4).trimmed(), t(5).trimmed(), t(6)});
    }
    return erros;
}

QString GravidadeImportacao(const QString& classe) {
    // The class must match exactly. A padded value such as " 2", or any class outside 1 to 5, gets
    // an empty label.
    if (classe == u"2" || classe == u"3")
        return QStringLiteral("ERRO");
    if (classe == u"1" || classe == u"4" || classe == u"5")
        return QStringLiteral("AVISO");
    return {};
}

ContagemErrosImportacao ContaErrosImportacao(const QList<ErroImportacao>& erros) {
    ContagemErrosImportacao contagem;
    for (const ErroImportacao& erro : erros) {
        // Only classes "2" and "4" are counted. Classes 1, 3 and 5 have labels in
        // GravidadeImportacao but fall into neither count.
        if (erro.classe == u"2")
            ++contagem.erros;
        else if (erro.classe == u"4")
            ++contagem.avisos;
    }
    return contagem;
}

void EsqueceErrosImportacao() {
    Executa({QStringLiteral("DELETE FROM ERRO"), {}});
}
