#pragma once

#include "base/apresentador.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The message catalogue (CB_MENSAGENS) and the boxes built from it.

// One row of the catalogue: the text of a code and its class (IN_MENSAGEM).
struct LinhaCatalogo {
    QString texto;
    QString classe;
};

// Where the rows come from: the row of a code, or nothing when the catalogue lacks the code
// or cannot be read.  The catalogue lives in the database, so the layer that opens the
// database installs its reader here; until then every code reads as missing.
using FonteCatalogo = std::function<std::optional<LinhaCatalogo>(const QString& codigo)>;
void InstalaCatalogoMensagens(FonteCatalogo fonte);

// Mode of Mensagem that returns the finished text instead of showing a box.
inline const QString ModoTexto = QStringLiteral("VP");
inline const QString ModoGrid = QStringLiteral("GRID");

// Raw text of a code, or the fallback "**** Mensagem não disponível **** " + CR LF +
// " Código: " + code when the catalogue lacks it.
QString TextoMensagem(const QString& codigo);
// The same text, trimmed.
QString TextoMensagemAparado(const QString& codigo);
// Class of a code (IN_MENSAGEM), empty when the catalogue lacks it.
QString ClasseMensagem(const QString& codigo);

// Fills placeholders #1 to #4 with the given values and turns "##" into CR LF.
QString PreencheMensagem(QString texto, const QStringList& valores);

// The finished text of a code: Mensagem in text mode ("VP").
QString MensagemTexto(const QString& codigo, const QStringList& valores = {});

// Shows the message of a code in a box with the given buttons and icon (Botoes) and
// returns the button pressed.  The caption is always the application title.
//
// While the user works in the sheets (EstadoTela "Edicao") the main window's navigation is
// disabled around the box; with MensagensAtivas cleared nothing is shown and the result is
// empty, which callers treat as neither Yes nor No.  With mode empty or "GRID" the
// navigation is enabled again afterwards; any other mode leaves that to the caller.
std::optional<int> Mensagem(const QString& codigo, int botoes, const QStringList& valores = {},
                            const QString& modo = {});

// Shows a fixed text (one the program quotes rather than takes from the catalogue).
int MostraTexto(const QString& texto, int botoes);

// The shared dialog for file, disk and database errors.  Returns the button chosen; the
// caller repeats the failed step on Repetir or Sim and gives up otherwise.
int TrataErro(int numeroErro, const QString& descricao);
