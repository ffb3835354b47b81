#pragma once

#include <QString>

// A text field of fixed width: assigning pads it with blanks on the right (or cuts it) to
// the width, as the current-declaration record keeps its fields.  Compare with aparado().
template <int Largura>
class TextoFixo {
public:
    TextoFixo() : m_texto(Largura, QLatin1Char(' ')) {}
    TextoFixo(const QString& texto) { *this = texto; }   // NOLINT: assigning text is the point

    TextoFixo& operator=(const QString& texto) {
        m_texto = texto.left(Largura).leftJustified(Largura, QLatin1Char(' '));
        return *this;
    }

    const QString& texto() const { return m_texto; }
    QString aparado() const { return m_texto.trimmed(); }
    static constexpr int largura() { return Largura; }

    bool operator==(const TextoFixo&) const = default;

private:
    QString m_texto;
};
