#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The reference rows the verification consults for every debt, read once per run.
struct ReferenciasVerificacao {
    struct Receita {
        QString grupo;         // TRIBUTO.In_Grupo_Tributo
        QString periodicidade; // TRIBUTO.In_Periodicidade, trimmed
        QString tipo;          // TRIBUTO.In_VYR, trimmed
    };
    struct Mes {
        QString nome;      // CB_PAMES.No_NoMes
        QString trimestre; // CB_PAMES.In_Trimestre
        QString ultimoDia; // CB_PAMES.In_UltDia
    };

    QHash<QString, Receita> receitas;      // by Co_Receita
    QHash<QString, QString> gruposTributo; // Co_Grupo_Tributo by In_Grupo_Tributo
    QHash<QString, Mes> meses;             // by In_Mes
    QHash<QString, QString> mesPorNome;    // In_Mes by No_NoMes
    QSet<QString> ufs;                     // CB_UF.Co_UF
    // Names the credit descriptions show, by code.
    QHash<QString, QString> tiposProcesso;    // CB_TIPO_PROCESSO.No_Tipo by In_Tipo
    QHash<QString, QString> motivosSuspensao; // CB_MOTIVO_SUSPENSAO.No_Tipo by In_Tipo
    QHash<QString, QString> origensCredito;   // CB_ORIGEM_CREDITO.No_Origem by In_Origem
    // Group and root (first four characters) of every revenue code: the DARF codes a group
    // admits.
    QSet<QString> raizesNoGrupo;
    // The root of every revenue code, whatever its group.
    QSet<QString> raizes;

    bool carrega();

    // The quarter ("1" to "4") of a month given by number or by name; empty when unknown.
    QString trimestreDoMes(const QString& mes) const;
    // The name of a month by its two-digit number; empty when unknown.
    QString nomeDoMes(const QString& mes) const { return meses.value(mes).nome; }
    // The periodicity of a revenue code; empty when the code is not in TRIBUTO.
    QString periodicidadeReceita(const QString& receita) const {
        return receitas.value(receita).periodicidade;
    }
    bool grupoExiste(const QString& grupo) const { return gruposTributo.contains(grupo); }
    bool ufExiste(const QString& uf) const { return ufs.contains(uf); }
    // Whether TRIBUTO has a code of the group beginning with the four characters given.
    bool raizNoGrupo(const QString& raiz, const QString& grupo) const {
        return raizesNoGrupo.contains(grupo + QLatin1Char('|') + raiz);
    }
};
