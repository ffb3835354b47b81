#pragma once

#include "debts/totais_creditos.h"
#include "ui/FichaLista.h"
#include "validation/critica_entrada_darf.h"

#include <QMap>

// A list sheet of the credits of one kind linked to the current debt, or in quota mode to
// the current quota: the records of its owner in the table of its kind, a new record
// numbered after the owner's last, and the owner's stored total brought up to date when the
// sheet opens and with every record stored or deleted, in the same transaction.
//
// The total line and the amount box read "<valor> do Débito" or "<valor> da Quota".
class FichaCredito : public FichaLista {
    Q_OBJECT
public:
    FichaCredito(TipoCredito tipo, bool modoQuota, QWidget* parent = nullptr);

    bool modoQuota() const { return m_titular.quota(); }
    const TitularCredito& titular() const { return m_titular; }

protected:
    // Names the list, its total line ("Total Pago") and the amount column, then opens it.
    // Call from the sheet's constructor once its boxes and grid columns are declared.
    void abreCreditos(const QString& textoTotal);
    // "do Débito" or "da Quota".
    QString doDono() const;
    // A date ddmmaaaa year first, as the lists sort it; empty for an incomplete date.
    static QString DataInvertida(const QString& data);

    QSqlError gravaJunto() override;

    // The box a failed check of the record sends the user back to.
    void defineCampo(CampoDarf campo, QWidget* caixa);
    // Tells why the record is not stored yet and puts the user on the box to correct; a
    // question answered yes lets it be stored.  True when the record may be stored.
    bool respondeFalha(const FalhaEntradaDarf& falha);

private:
    TipoCredito m_tipo;
    TitularCredito m_titular;
    QMap<CampoDarf, QWidget*> m_campos;
};
