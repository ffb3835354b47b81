#include "ui/CampoMascara.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Mask characters that stand for a position the user fills (Qt's input-mask syntax).
bool MarcaPosicaoLivre(QChar c) {
    return QStringLiteral("AaNnXx9D0d#HhBb").contains(c);
}

// Mask characters that change case and take no position.
bool MarcaSemPosicao(QChar c) {
    return c == u'<' || c == u'>' || c == u'!';
}

} // namespace

CampoMascara::CampoMascara(const QString& nome, const QString& mascara, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(nome);
    setInputMask(mascara);
}

QList<bool> CampoMascara::posicoesLivres() const {
    QString mascara = inputMask();
    const qsizetype separador = mascara.lastIndexOf(u';');
    if (separador >= 0 && separador == mascara.size() - 2)
        mascara.truncate(separador);
    QList<bool> livres;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == u'\\' && i + 1 < mascara.size()) {
            livres.append(false);
            ++i;
        } else if (!MarcaSemPosicao(c)) {
            livres.append(MarcaPosicaoLivre(c));
        }
    }
    return livres;
}

QChar CampoMascara::caractereVazio() const {
    const QString mascara = inputMask();
    const qsizetype separador = mascara.lastIndexOf(u';');
    if (separador >= 0 && separador == mascara.size() - 2)
        return mascara.back();
    return u' ';
}

QString CampoMascara::conteudo() const {
    if (inputMask().isEmpty())
        return text().trimmed();
    const QString mostrado = displayText();
    const QList<bool> livres = posicoesLivres();
    const QChar vazio = caractereVazio();
    QString digitado;
    for (qsizetype i = 0; i < mostrado.size() && i < livres.size(); ++i)
        if (livres.at(i) && mostrado.at(i) != vazio)
            digitado += mostrado.at(i);
    return digitado;
}

void CampoMascara::defineConteudo(const QString& conteudo) {
    if (inputMask().isEmpty()) {
        setText(conteudo);
        return;
    }
    // The value fills the free positions one by one; the literals are kept, whatever
    // character of the value might look like one.
    QString texto = displayText();
    const QList<bool> livres = posicoesLivres();
    const QChar vazio = caractereVazio();
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < texto.size() && i < livres.size(); ++i) {
        if (!livres.at(i))
            continue;
        texto[i] = proximo < conteudo.size() ? conteudo.at(proximo++) : vazio;
    }
    setText(texto);
    // A box cleared or reloaded under the user's cursor is typed into from its first blank.
    if (hasFocus())
        recuaParaPosicaoLivre();
}

void CampoMascara::trocaMascara(const QString& mascara) {
    const QString digitado = conteudo();
    setInputMask(mascara);
    defineConteudo(digitado);
    updateGeometry();
}

int CampoMascara::primeiraPosicaoLivre() const {
    const QString mostrado = displayText();
    if (inputMask().isEmpty())
        return int(mostrado.size());
    const QList<bool> livres = posicoesLivres();
    const QChar vazio = caractereVazio();
    for (qsizetype i = 0; i < mostrado.size() && i < livres.size(); ++i)
        if (livres.at(i) && mostrado.at(i) == vazio)
            return int(i);
    return int(mostrado.size());
}

void CampoMascara::mousePressEvent(QMouseEvent* evento) {
    QLineEdit::mousePressEvent(evento);
    if (evento->button() == Qt::LeftButton)
        recuaParaPosicaoLivre();
}

void CampoMascara::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    // The click places the cursor itself.
    if (evento->reason() != Qt::MouseFocusReason)
        recuaParaPosicaoLivre();
}

void CampoMascara::recuaParaPosicaoLivre() {
    if (hasSelectedText() || inputMask().isEmpty())
        return;
    const int livre = primeiraPosicaoLivre();
    if (cursorPosition() > livre)
        setCursorPosition(livre);
}

QSize CampoMascara::sizeHint() const {
    const QSize padrao = QLineEdit::sizeHint();
    if (inputMask().isEmpty())
        return padrao;
    // The widest digit in every position of the mask, one more for the cursor.
    const int posicoes = int(posicoesLivres().size()) + 1;
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QSize texto(fontMetrics().horizontalAdvance(QString(posicoes, u'0')) + 8, padrao.height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, this);
}
