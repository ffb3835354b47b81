#pragma once

#include "base/moeda.h"

#include <QObject>
#include <QString>

class CampoMascara;
class CampoValor;
class Ficha;
class QGridLayout;
class QGroupBox;

// What differs between the sheets that describe a DARF (payments, deductions, compensations
// with DARF, the deposit of a suspension).
struct OpcoesQuadroDarf {
    QString titulo = QStringLiteral("Informações do DARF");
    const char* nomeContribuinte = "txtcpfcgc"; // the box the contributor is typed in
    QString colunaContribuinte = QStringLiteral("Nu_CNPJ_DARF");
    QString legendaContribuinte = QStringLiteral("CNPJ");
    // The contributor may be a person (CPF) as well: a free box instead of the CNPJ mask.
    bool aceitaCpf = false;
    bool referencia = true;                              // the DARF's reference number
    int digitosReferencia = 17;                          // as many as its column holds
    QString colunaPrincipal = QStringLiteral("Va_Principal");
    QString avisoVencimento = QStringLiteral("001670");  // a due date before the period
};

// The boxes of a DARF on a sheet: period, contributor, code, due date, reference, principal,
// fine and interest, with the total they make.  The dates and amounts are checked here as
// they are left; the sheet checks the contributor, code and reference by its own rules.
class QuadroDarf final : public QObject {
    Q_OBJECT
public:
    QuadroDarf(Ficha* ficha, QWidget* pai, const OpcoesQuadroDarf& opcoes);

    QGroupBox* quadro() const { return m_quadro; }
    // The grid of the frame, for the sheet's own rows below the DARF's.
    QGridLayout* grade() const { return m_grade; }
    int proximaLinha() const { return m_linha; }

    CampoMascara* periodo = nullptr;
    CampoMascara* contribuinte = nullptr;
    CampoMascara* receita = nullptr;
    CampoMascara* vencimento = nullptr;
    CampoMascara* referencia = nullptr; // null without one
    CampoValor* principal = nullptr;
    CampoValor* multa = nullptr;
    CampoValor* juros = nullptr;
    CampoValor* total = nullptr;

    Moeda somaDarf() const;
    void recalculaTotal();
    // Everything of the DARF emptied, the amounts 0.
    void limpa();

signals:
    // The principal was left with a value that stands.
    void principalAceito();

private:
    bool criticaData(CampoMascara* caixa);
    bool criticaVencimento();
    bool criticaValor(CampoValor* caixa);

    Ficha* m_ficha;
    OpcoesQuadroDarf m_opcoes;
    QGroupBox* m_quadro = nullptr;
    QGridLayout* m_grade = nullptr;
    int m_linha = 0;
};
