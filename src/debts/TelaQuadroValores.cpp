/*
 * Lays out read-only amount boxes in a two-column grid, with captions in column 0 and boxes in
 * column 1. Each new row takes the next index from m_linhas. Each box made by linha keeps its
 * label in m_legendas and its plain caption in m_textos. That lets marca rebuild the caption from
 * the plain text and lets legenda replace it, both keeping the accessible name in step.
 */
#include "debts/TelaQuadroValores.h"

#include "ui/CampoValor.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// What a screen reader says for a caption: without the dash that marks a part of a sum.
QString NomeAcessivel(const QString& legenda) {
    const QString texto = legenda.trimmed();
    // "- Multa" is read as "Multa". A caption without the dash, such as "(*) Multa" from marca, is
    // read as shown.
    return texto.startsWith(QStringLiteral("- ")) ? texto.mid(2) : texto;
}

} // namespace

QuadroValores::QuadroValores(QWidget* pai) : QWidget(pai), m_grade(new QGridLayout(this)) {
    m_grade->setContentsMargins(0, 0, 0, 0);
    // Column 2 is empty and takes all spare width, so captions and boxes stay packed on the left.
    m_grade->setColumnStretch(2, 1);
}

void QuadroValores::secao(const QString& titulo) {
    auto* rotulo = new QLabel(titulo, this);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    // The heading spans the caption and box columns and takes a row of its own.
    m_grade->addWidget(rotulo, m_linhas++, 0, 1, 2);
}

CampoValor* QuadroValores::linha(const char* nome, const QString& legenda, bool recuo) {
    auto* caixa = new CampoValor(QLatin1String(nome), this);
    caixa->setReadOnly(true);
    caixa->setMinimumWidth(180);
    auto* rotulo = new QLabel(this);
    rotulo->setBuddy(caixa);
    rotulo->setIndent(recuo ? 16 : 0);
    m_grade->addWidget(rotulo, m_linhas, 0);
    m_grade->addWidget(caixa, m_linhas++, 1);
    // The label must be registered before legenda runs, since legenda looks the label up by its
    // box.
    m_legendas.insert(caixa, rotulo);
    this->legenda(caixa, legenda);
    return caixa;
}

void QuadroValores::acrescenta(QWidget* legenda, QWidget* caixa) {
    legenda->setParent(this);
    caixa->setParent(this);
    m_grade->addWidget(legenda, m_linhas, 0);
    m_grade->addWidget(caixa, m_linhas++, 1, Qt::AlignLeft);
}

void QuadroValores::legenda(CampoValor* caixa, const QString& texto) {
    m_textos.insert(caixa, texto);
    m_legendas.value(caixa)->setText(texto);
    caixa->setAccessibleName(NomeAcessivel(texto));
}

// An empty sum (one too large to show) is shown as Moeda(), that is 0.
void QuadroValores::mostra(CampoValor* caixa, const SomaExibida& soma) {
    caixa->defineValor(soma.value_or(Moeda()));
}

// Always starts from the plain caption in m_textos, so marking and unmarking never pile up. Only a
// caption starting with "- " is marked; others show unchanged.
void QuadroValores::marca(CampoValor* caixa, bool zerado) {
    QString texto = m_textos.value(caixa);
    if (zerado && texto.startsWith(QStringLiteral("- ")))
        texto = QStringLiteral("(*) ") + texto.mid(2);
    m_legendas.value(caixa)->setText(texto);
    caixa->setAccessibleName(NomeAcessivel(texto));
}

void QuadroValores::mostraLinha(CampoValor* caixa, bool visivel) {
    caixa->setVisible(visivel);
    m_legendas.value(caixa)->setVisible(visivel);
}
