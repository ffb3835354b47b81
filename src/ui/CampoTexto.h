#pragma once

#include <QLineEdit>

// A text box of a sheet: takes only the characters the delivery file carries (and the
// import reads back), at most `largura` of them, and the keys its tag allows ("NUM" digits,
// "ALF" free text; the sheet conventions apply the tag).  An empty width leaves the length
// free.  Read-only boxes show a value the sheet computes.
class CampoTexto : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString conteudo READ conteudo WRITE defineConteudo USER true)
public:
    CampoTexto(const QString& nome, const QString& tag, QWidget* parent = nullptr);

    void defineLargura(int largura);

    // The text as stored: blanks at both ends removed.
    QString conteudo() const { return text().trimmed(); }
    void defineConteudo(const QString& conteudo) { setText(conteudo); }
};
