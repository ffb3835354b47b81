/*
 * Fills a combo box with code and name pairs, read once from a table or given by the sheet, and
 * keeps the chosen item's code as its value. Every refill goes through preenche, which rebuilds
 * the items from m_linhas through the optional filter and leaves nothing chosen. That is why
 * defineLinhas and defineFiltro save the chosen code first and choose it again afterwards.
 */
#include "ui/ListaEscolha.h"

#include "store/banco.h"

#include <QSignalBlocker>
#include <QSqlQuery>

ListaEscolha::ListaEscolha(const QString& nome, const QString& tabela,
                           const QString& colunaCodigo, const QString& colunaNome,
                           const QString& ordem, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(nome);
    limitaLargura();
    QSqlQuery consulta(Banco());
    consulta.setForwardOnly(true);
    // When the query fails the list stays empty and offers nothing. Codes are trimmed here so that
    // defineCodigo and nomeDe, which trim what they are given, match them.
    if (consulta.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                          .arg(colunaCodigo, colunaNome, tabela, ordem))) {
        while (consulta.next())
            m_linhas.append({consulta.value(0).toString().trimmed(), consulta.value(1).toString()});
    }
    preenche();
}

ListaEscolha::ListaEscolha(const QString& nome, QWidget* parent) : QComboBox(parent) {
    setObjectName(nome);
    limitaLargura();
}

void ListaEscolha::limitaLargura() {
    // Long names (revenue codes, qualifications) would otherwise push the sheet past the
    // window; the open list still shows them whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void ListaEscolha::defineLinhas(const QList<QPair<QString, QString>>& linhas) {
    m_linhas = linhas;
    const QString escolhido = codigo();
    // The blocker lasts to the end of the method, so neither the refill nor the restored choice
    // emits change signals. A code no longer offered leaves no choice, because findData gives -1.
    const QSignalBlocker silencio(this);
    preenche();
    defineCodigo(escolhido);
}

QString ListaEscolha::codigo() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ListaEscolha::defineCodigo(const QString& codigo) {
    setCurrentIndex(findData(codigo.trimmed()));
}

QString ListaEscolha::nomeDe(const QString& codigo) const {
    for (const auto& [codigoLinha, nome] : m_linhas)
        if (codigoLinha == codigo.trimmed())
            return nome;
    return {};
}

void ListaEscolha::defineFiltro(std::function<bool(const QString&)> filtro) {
    m_filtro = std::move(filtro);
    const QString escolhido = codigo();
    const QSignalBlocker silencio(this);
    preenche();
    defineCodigo(escolhido);
}

void ListaEscolha::preenche() {
    clear();
    for (const auto& [codigo, nome] : m_linhas)
        if (!m_filtro || m_filtro(codigo))
            addItem(nome, codigo);
    setCurrentIndex(-1);
}
