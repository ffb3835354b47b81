#pragma once

#include <QList>
#include <QString>
#include <optional>

// The legal natures of CB_NATUREZA_JURIDICA.  A row whose code is "0000" names a group of
// natures rather than a nature.
struct NaturezaJuridica {
    QString codigo; // Co_Natureza_Juridica
    QString nome;   // No_Natureza_Juridica
    QString grupo;  // Id_Grupo_Natureza_Juridica

    bool ehGrupo() const { return codigo == u"0000"; }
};

inline const QString CodigoGrupoNatureza = QStringLiteral("0000");

// Every row, by group and then code (each group's own row first).
QList<NaturezaJuridica> LeNaturezasJuridicas();

// The name of a nature's code; nothing when the table has no such nature.
std::optional<QString> NomeNaturezaJuridica(const QString& codigo);
