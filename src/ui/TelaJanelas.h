#pragma once

#include <initializer_list>

class QWidget;

// Window positions are reckoned in twips, as the program's layouts were drawn: 15 twips
// make one pixel.
inline constexpr int TwipsPorPixel = 15;

// Converts twips to whole pixels, rounding to the nearest.
constexpr int PixelsDeTwips(int twips) {
    return twips >= 0 ? (twips + TwipsPorPixel / 2) / TwipsPorPixel
                      : -((-twips + TwipsPorPixel / 2) / TwipsPorPixel);
}

// Puts a window at the horizontal centre of the primary screen and 500 twips below its
// vertical centre.  Call it once the window has its size (its load step).
void CentralizaForm(QWidget* janela);

class QLabel;
class QString;

// A centred label in Arial, as the splash and the about box show their texts.
QLabel* CriaRotulo(const QString& nome, const QString& texto, int pontos, bool negrito,
                   QWidget* pai);

class QPushButton;

// A push button named after its control, as every dialog builds its "&Ok", "&Cancelar" and
// "&Ajuda".
QPushButton* CriaBotao(const QString& nome, const QString& texto, QWidget* pai);

// The title line of a sheet ("lblTituloForm"), in bold.
QLabel* CriaTituloFicha(const QString& texto, QWidget* pai);

// Gives a box the keyboard as Tab does: a text box has its text selected, so that typing
// replaces it, even when it had the focus already (a panel that opens may hand it over).
void EntraNaCaixa(QWidget* caixa);

class QHBoxLayout;

// A dialog's row of buttons, kept to the right.
QHBoxLayout* BotoesADireita(std::initializer_list<QPushButton*> botoes);

class QDialog;

// A modal dialog named after its form, with its caption and no "What's this?" button.
void PreparaDialogo(QDialog* dialogo, const QString& nome, const QString& titulo);
