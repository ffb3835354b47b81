#pragma once

#include <QObject>
#include <QString>

class CampoMascara;
class CampoTexto;
class Ficha;
class FichaLista;
class ListaEscolha;
class QGridLayout;
class QGroupBox;
class QWidget;

// How a compensation was asked for, as both compensation sheets show it: the process type
// ("Formalização do Pedido"), the number of the process or DComp, and the court of a judicial
// process.  The number is typed with the digits its type takes and listed with the
// separators of its length; it is checked here as it is left.
class QuadroProcesso final : public QObject {
    Q_OBJECT
public:
    // `ufInexistente`: the message a state code outside CB_UF is refused with.
    QuadroProcesso(Ficha* ficha, QWidget* pai, const QString& ufInexistente);

    ListaEscolha* tipo = nullptr;
    QWidget* painelNumero = nullptr; // picNuProcesso
    CampoMascara* numero = nullptr;
    QGroupBox* painelJudicial = nullptr; // picProcJudic
    ListaEscolha* medida = nullptr;
    CampoTexto* vara = nullptr;
    CampoMascara* uf = nullptr;
    CampoTexto* municipio = nullptr;

    // Puts the type, the number and the court in `grade` from `linha`, over `colunas`
    // columns; answers the next free line.
    int dispoe(QGridLayout* grade, int linha, int colunas);

    // The list's columns of the process type, and of the number with the court after it.
    void mostraTipoNaGrade(FichaLista* ficha) const;
    void mostraNumeroNaGrade(FichaLista* ficha) const;

    // The number panel open for every type but "0", the court for a judicial process.
    void abrePaineis();
    void limpaNumero();
    void limpaJudicial();

    // While a record is edited the number takes the digits of its type (a number of a
    // length that type does not have is emptied); in the list it shows the separators of its
    // length.
    void mascaraDoNumero(bool editando);

    // The types numbered like a DComp.
    static bool TipoDComp(const QString& tipo);
    // A number with the separators of its length (15 and 17 digits a process, 24 a DComp).
    static QString NumeroExibido(const QString& numero);

private:
    bool criticaNumero();

    Ficha* m_ficha;
};
