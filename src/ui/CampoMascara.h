#pragma once

#include <QLineEdit>

// A masked edit box: digits and letters go into the mask's free positions, the mask's
// literals (separators, or a year the form fixes) stay as they are.
//
// A click to the right of what was typed, or the focus arriving there, puts the cursor at the
// first free position, so the next keys land in the box instead of past the end of its mask.
class CampoMascara : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString conteudo READ conteudo WRITE defineConteudo USER true)
public:
    explicit CampoMascara(const QString& nome, const QString& mascara, QWidget* parent = nullptr);

    // What the user typed: the characters of the free positions, without the literals and
    // the blanks.  A mask that fixes part of the value ("99/99/\2\0\0\8") leaves that part out.
    QString conteudo() const;
    // Puts the characters of a stored value into the free positions, from the left.
    void defineConteudo(const QString& conteudo);
    // Nothing typed in any free position.
    bool vazio() const { return conteudo().isEmpty(); }
    // Another mask for what was typed (a number shown with its separators, typed without):
    // the typed characters stay, the box takes the new mask's width.
    void trocaMascara(const QString& mascara);

    // The first free position that holds a blank, or the end of the text when all are filled.
    int primeiraPosicaoLivre() const;

    // Wide enough for the whole mask, no wider.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    void recuaParaPosicaoLivre();
    // For each position of the shown text: true where the user types, false on a literal.
    QList<bool> posicoesLivres() const;
    QChar caractereVazio() const;
};
