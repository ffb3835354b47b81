#pragma once

#include "debts/debitos.h"
#include "ui/FichaLista.h"

class CampoMascara;
class CampoTexto;
class ListaEscolha;
class QComboBox;
class QLabel;

// The debt list of a tax group: its debts of the declaration's period, and the entry of a
// new one (code, year, period, sub-period, and for IPI and CIDE the establishment, for RET
// the incorporation).  One screen serves the four forms: frmOutrosInfDeb, frmIPIInfDeb,
// frmCideInfDeb and frmRETInfDeb differ only in the CNPJ they ask for.
class frmInfDeb final : public FichaLista {
    Q_OBJECT
public:
    frmInfDeb(const QString& formulario, const QString& grupo, QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    QSqlError gravaJunto() override;
    void aoIncluir() override;
    void aposMostrarLinha() override;
    bool confirmaExclusao() override;

private:
    enum class Cnpj { Nenhum, Estabelecimento, Incorporacao };

    void criaCampos();
    void receitaEscolhida();
    void anoEscolhido();
    void periodoEscolhido();
    void mostraPeriodos(const QString& ano);
    void habilita(QWidget* campo, bool habilitado);
    ReceitaDoDebito receita() const;
    QString anoEscolhidoOuFixo() const;
    bool criticaCnpj(bool aoSair);
    bool avaliaCnpj(bool aoSair);
    void vaiPara(CampoDebito campo);
    void recusa(const QString& codigo, const QStringList& valores = {});

    QString m_grupo;
    Cnpj m_cnpj = Cnpj::Nenhum;
    DeclaracaoDoDebito m_declaracao;
    QList<ReceitaOferecida> m_receitas;

    QLabel* m_titulo = nullptr;
    CampoMascara* m_campoCnpj = nullptr;
    ListaEscolha* m_receita = nullptr;
    CampoTexto* m_ano = nullptr;
    QComboBox* m_listaAno = nullptr;
    ListaEscolha* m_periodo = nullptr;
    CampoTexto* m_rotuloPeriodo = nullptr;
    ListaEscolha* m_subPeriodo = nullptr;
    QLabel* m_periodicidade = nullptr;
    QString m_ultimoCnpjValido;
    bool m_cnpjRecusadoAoSair = false;
};
