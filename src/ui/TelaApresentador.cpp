/*
 * Shows a message box described by a packed int of options and turns the button pressed into a
 * Resposta code. The low three bits choose the button set, bits 0x70 choose the icon, and bits 8
 * and 9 choose the default button; Botoes::ModalSistema keeps the box on top. The buttons get
 * Portuguese captions, and mostra builds, runs and reads the box in that order.
 */
#include "ui/TelaApresentador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace {

using Botao = QMessageBox::StandardButton;

QList<Botao> BotoesDoConjunto(int botoes) {
    // Values outside the known sets fall back to a single OK button.
    switch (botoes & 7) {
    case Botoes::OKCancelar:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Botoes::AbortarRepetirIgnorar:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case Botoes::SimNaoCancelar:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Botoes::SimNao:
        return {QMessageBox::Yes, QMessageBox::No};
    case Botoes::RepetirCancelar:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QString LegendaDoBotao(Botao botao) {
    switch (botao) {
    case QMessageBox::Cancel:
        return QStringLiteral("Cancelar");
    case QMessageBox::Abort:
        return QStringLiteral("Anular");
    case QMessageBox::Retry:
        return QStringLiteral("Repetir");
    case QMessageBox::Ignore:
        return QStringLiteral("Ignorar");
    case QMessageBox::Yes:
        return QStringLiteral("Sim");
    case QMessageBox::No:
        return QStringLiteral("Não");
    default:
        return QStringLiteral("OK");
    }
}

QMessageBox::Icon IconeDe(int botoes) {
    switch (botoes & 0x70) {
    case Botoes::Critico:
        return QMessageBox::Critical;
    case Botoes::Pergunta:
        return QMessageBox::Question;
    case Botoes::Exclamacao:
        return QMessageBox::Warning;
    case Botoes::Informacao:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// 256 and 512 make the second or the third button the default one.
int IndiceBotaoPadrao(int botoes) {
    // For example, 0x100 gives index 1, the second button. 0x300 gives 3, which preparaCaixa turns
    // into the first button because no set has four.
    return (botoes >> 8) & 3;
}

} // namespace

void ApresentadorCaixas::preparaCaixa(QMessageBox& caixa, const QString& texto, int botoes,
                                      const QString& titulo) {
    QString linhas = texto;
    // Windows line ends are replaced before lone carriage returns, so each becomes one newline,
    // not two.
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Plain text keeps a message from being read as rich text markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.setText(linhas);
    // Addresses and paths in a message can be copied.
    caixa.setTextInteractionFlags(Qt::TextSelectableByMouse);
    caixa.setWindowTitle(titulo);
    caixa.setIcon(IconeDe(botoes));

    const QList<Botao> conjunto = BotoesDoConjunto(botoes);
    for (const Botao botao : conjunto)
        caixa.addButton(botao)->setText(LegendaDoBotao(botao));
    const int padrao = IndiceBotaoPadrao(botoes);
    // value falls back to the first button when the index is past the set, as when a third button
    // is asked of a two-button set.
    caixa.setDefaultButton(conjunto.value(padrao, conjunto.first()));

    caixa.setWindowModality(Qt::ApplicationModal);
    caixa.setWindowFlag(Qt::WindowStaysOnTopHint, (botoes & Botoes::ModalSistema) != 0);
}

int ApresentadorCaixas::respostaDoBotao(QMessageBox::StandardButton botao) {
    switch (botao) {
    case QMessageBox::Ok:
        return Resposta::OK;
    case QMessageBox::Cancel:
        return Resposta::Cancelar;
    case QMessageBox::Abort:
        return Resposta::Abortar;
    case QMessageBox::Retry:
        return Resposta::Repetir;
    case QMessageBox::Ignore:
        return Resposta::Ignorar;
    case QMessageBox::Yes:
        return Resposta::Sim;
    case QMessageBox::No:
        return Resposta::Nao;
    default:
        // Buttons with no matching answer count as Cancelar.
        return Resposta::Cancelar;
    }
}

int ApresentadorCaixas::respostaDaCaixa(const QMessageBox& caixa) {
    QAbstractButton* clicado = caixa.clickedButton();
    // A box closed without a click falls back to its escape button, and with none to Cancelar.
    if (!clicado)
        clicado = caixa.escapeButton();
    if (!clicado)
        return Resposta::Cancelar;
    return respostaDoBotao(caixa.standardButton(clicado));
}

int ApresentadorCaixas::mostra(const QString& texto, int botoes, const QString& titulo) {
    // The box is parented to the active window so that it opens over it.
    QMessageBox caixa(QApplication::activeWindow());
    preparaCaixa(caixa, texto, botoes, titulo);
    caixa.exec();
    return respostaDaCaixa(caixa);
}
