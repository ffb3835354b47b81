#include "ui/CampoTexto.h"

#include "store/caracteres_zev.h"
#include "ui/TelaConvencoes.h"

#include <QValidator>

namespace {

// Refuses a text holding a character the delivery file cannot carry both ways.
class ValidadorGravavel final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        return TextoGravavel(texto) ? Acceptable : Invalid;
    }
};

} // namespace

CampoTexto::CampoTexto(const QString& nome, const QString& tag, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(nome);
    setProperty(PropriedadeCampo::Tag, tag);
    setValidator(new ValidadorGravavel(this));
}

void CampoTexto::defineLargura(int largura) {
    setMaxLength(largura > 0 ? largura : 32767);
    // A short code or number gets a box of its size; names and addresses take the row.
    constexpr int LarguraCurta = 20;
    if (largura > 0 && largura <= LarguraCurta)
        setMaximumWidth(fontMetrics().horizontalAdvance(QString(largura + 2, u'0')) + 12);
}
