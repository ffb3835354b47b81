/*
 * Edits a money amount as text: a validator limits what can be typed, and leaving the box rewrites
 * the text in the standard format from the amount it parses to, so the screen and the column hold
 * one value.
 */
#include "ui/CampoValor.h"

#include "base/formatacao.h"
#include "ui/TelaConvencoes.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Up to 12 digits before the comma, thousands dots allowed while they are typed over.
const QRegularExpression FormaValor(QStringLiteral("^(\\d\\.?){0,12},?\\d{0,2}$"));

// Digits before the comma, the dots not counted.
int DigitosInteiros(const QString& texto) {
    // Only the part before the comma counts: "1.234,56" gives "1.234", so 4 digits.
    const qsizetype virgula = texto.indexOf(u',');
    const QString inteiro = virgula < 0 ? texto : texto.left(virgula);
    return int(inteiro.count(QRegularExpression(QStringLiteral("\\d"))));
}

class ValidadorValor final : public QRegularExpressionValidator {
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;
    State validate(QString& texto, int& posicao) const override {
        // The digit count is checked before the pattern, so a thirteenth integer digit is refused
        // outright.
        if (DigitosInteiros(texto) > 12)
            return Invalid;
        return QRegularExpressionValidator::validate(texto, posicao);
    }
};

} // namespace

CampoValor::CampoValor(const QString& nome, QWidget* parent) : QLineEdit(parent) {
    setObjectName(nome);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setProperty(PropriedadeCampo::Tag, TagNumerico);
    setProperty(PropriedadeCampo::Separadores, true);
    setProperty(PropriedadeCampo::Numerico, true);
    setValidator(new ValidadorValor(FormaValor, this));
    defineValor(Moeda());
}

Moeda CampoValor::valor() const {
    return Moeda::deTexto(text()).value_or(Moeda());
}

void CampoValor::defineValor(Moeda valor) {
    setText(FormataValor(valor));
}

void CampoValor::focusOutEvent(QFocusEvent* evento) {
    formata();
    QLineEdit::focusOutEvent(evento);
}

void CampoValor::formata() {
    // An unparsable text becomes zero; comparing first leaves an already formatted box untouched.
    const QString formatado = FormataValor(valor());
    if (formatado != text())
        setText(formatado);
}
