/*
 * Builds and drives the process part of a compensation sheet: a type list, a number box inside its
 * own panel, and a group box for the court, each declared to the Ficha under its column. The
 * constructor makes the widgets and ties criticaNumero to the number box, and dispoe then lays
 * them on the sheet's grid. The number's input mask follows the type through DigitacaoDoTipo. Its
 * listed form follows the number's length through MascaraDeExibicao and MascaraDeListagem. The
 * owning sheet calls abrePaineis and mascaraDoNumero whenever its state or the type changes, and
 * both read the type list's current code.
 */
#include "debts/TelaQuadroProcesso.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/Ficha.h"
#include "ui/FichaLista.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaConvencoes.h"
#include "ui/mascaras_entrada.h"
#include "validation/condicoes_credito.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Process type codes as stored in In_Tipo_processo. Codes "3" and "4" are the DComp types, tested
// by QuadroProcesso::TipoDComp.
const QString ProcessoAdministrativo = QStringLiteral("1");
const QString ProcessoJudicial = QStringLiteral("2");
// The administrative process of a suspension, numbered like the compensation's.
const QString ProcessoDaSuspensao = QStringLiteral("5");

// A suspension's process ("5") is typed, accepted in length and checked just like an
// administrative one ("1").
bool TipoAdministrativo(const QString& tipo) {
    return tipo == ProcessoAdministrativo || tipo == ProcessoDaSuspensao;
}

// The digits a number of the type is typed with, and the lengths it keeps.
struct Digitacao {
    QString mascara;
    QList<int> tamanhos; // empty: any
};

// Administrative types get a 17-digit mask and keep only 15 or 17 digits; DComp types get 24 and
// keep only 24. Any other code, including the empty one the constructor passes, gets 15 digits
// with no length rule. For example, type "3" with 17 digits in the box makes mascaraDoNumero empty
// it.
Digitacao DigitacaoDoTipo(const QString& tipo) {
    if (TipoAdministrativo(tipo))
        return {QStringLiteral("99999999999999999;_"), {15, 17}};
    if (QuadroProcesso::TipoDComp(tipo))
        return {QStringLiteral("999999999999999999999999;_"), {24}};
    return {QStringLiteral("999999999999999;_"), {}};
}

// The separators of a number in the list, by its length; none for other lengths.
QString MascaraDeExibicao(const QString& numero) {
    // The length picks the separators, so a number stored under one type still lists correctly
    // after its type changes. A 16-digit number gets an empty mask.
    switch (numero.size()) {
    case 15:
        return MascaraEntrada::Processo15;
    case 17:
        return MascaraEntrada::Processo17;
    case 24:
        return MascaraEntrada::DComp;
    default:
        return {};
    }
}

// The same separators as a display mask ("@" for each digit).
QString MascaraDeListagem(const QString& numero) {
    // The input mask's ";_" is dropped and each '9' becomes '@', the form AplicaMascara takes. An
    // empty mask stays empty after chop and replace, which NumeroExibido reads as "show the bare
    // digits".
    QString mascara = MascaraDeExibicao(numero);
    mascara.chop(2); // the blank marker ";_"
    mascara.replace(u'9', u'@');
    return mascara;
}

} // namespace

// Parented to the sheet, so the frame lives as long as the Ficha. Each declara ties a widget to
// its column and caption and hands the widget back.
QuadroProcesso::QuadroProcesso(Ficha* ficha, QWidget* pai, const QString& ufInexistente)
    : QObject(ficha), m_ficha(ficha) {
    tipo = ficha->declara(new ListaEscolha(QStringLiteral("cmbProcesso"), QStringLiteral("CB_TIPO_PROCESSO"),
                                           QStringLiteral("In_Tipo"), QStringLiteral("No_Tipo"),
                                           QStringLiteral("In_Ordem"), pai),
                          QStringLiteral("In_Tipo_processo"), QStringLiteral("Formalização do Pedido"));

    // The number box sits in its own panel so abrePaineis can enable or disable it as one piece.
    painelNumero = new QWidget(pai);
    painelNumero->setObjectName(QStringLiteral("picNuProcesso"));
    // Starts with the mask of no type (15 digits). mascaraDoNumero replaces it once a type is
    // known.
    numero = ficha->declara(new CampoMascara(QStringLiteral("tdbmNuProcesso"),
                                             DigitacaoDoTipo({}).mascara, painelNumero),
                            QStringLiteral("Nu_Processo"), QStringLiteral("Número da DComp ou Processo"));
    numero->setProperty(PropriedadeCampo::Tag, TagNumerico);

    painelJudicial = new QGroupBox(QStringLiteral("Medida Judicial"), pai);
    painelJudicial->setObjectName(QStringLiteral("picProcJudic"));
    medida = ficha->declara(new ListaEscolha(QStringLiteral("cmbMedJud"), QStringLiteral("CB_MEDIDA_JUDICIAL"),
                                             QStringLiteral("In_Medida"), QStringLiteral("No_Medida"),
                                             QStringLiteral("In_Medida"), painelJudicial),
                            QStringLiteral("In_Medida_Judicial"), QStringLiteral("Medida Judicial"));
    vara = ficha->declara(new CampoTexto(QStringLiteral("TDBMVara"), TagNumerico, painelJudicial),
                          QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    municipio = ficha->declara(new CampoTexto(QStringLiteral("TDBMMunicipio"), TagTexto, painelJudicial),
                               QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    // ufInexistente is passed to declaraUF as the message for a state code outside CB_UF.
    uf = ficha->declaraUF(QStringLiteral("TDBMCo_UF"), QStringLiteral("Co_UF"), QStringLiteral("UF"),
                          painelJudicial, ufInexistente);

    // The check runs as the number box is left. It reads the type at that moment, so the type must
    // be chosen first to be checked by its own rule.
    ficha->defineCritica(numero, [this] { return criticaNumero(); });
}

// From linha 1, the type goes on row 1, the number on row 2 and the court on row 3, and 4 is
// answered. The court spans all colunas; the other two rows span colunas - 1 after the caption
// column.
int QuadroProcesso::dispoe(QGridLayout* grade, int linha, int colunas) {
    grade->addWidget(m_ficha->rotulo(QStringLiteral("Formali&zação do Pedido:"), tipo), linha, 0);
    grade->addWidget(tipo, linha, 1, 1, colunas - 1);
    ++linha;

    // The stretch after the box keeps the masked number at its own width instead of filling the
    // row.
    auto* caixaNumero = new QHBoxLayout(painelNumero);
    caixaNumero->setContentsMargins(0, 0, 0, 0);
    caixaNumero->addWidget(numero);
    caixaNumero->addStretch();
    grade->addWidget(m_ficha->rotulo(QStringLiteral("Número da DComp ou Proce&sso:"), numero), linha, 0);
    grade->addWidget(painelNumero, linha, 1, 1, colunas - 1);
    ++linha;

    auto* judicial = new QGridLayout(painelJudicial);
    judicial->addWidget(m_ficha->rotulo(QStringLiteral("Medida &Judicial:"), medida), 0, 0);
    judicial->addWidget(medida, 0, 1, 1, 5);
    judicial->addWidget(m_ficha->rotulo(QStringLiteral("Vara:"), vara), 1, 0);
    judicial->addWidget(vara, 1, 1);
    judicial->addWidget(m_ficha->rotulo(QStringLiteral("M&unicípio:"), municipio), 1, 2);
    judicial->addWidget(municipio, 1, 3);
    judicial->addWidget(m_ficha->rotulo(QStringLiteral("UF:"), uf), 1, 4);
    judicial->addWidget(uf, 1, 5);
    // Column 3 holds the município box, so it alone takes the spare width of the court panel.
    judicial->setColumnStretch(3, 1);
    grade->addWidget(painelJudicial, linha, 0, 1, colunas);
    return linha + 1;
}

// The capture copies the list pointer, so the column translates stored codes (trimmed) into their
// names through the list.
void QuadroProcesso::mostraTipoNaGrade(FichaLista* ficha) const {
    ficha->mostraNaGrade(QStringLiteral("In_Tipo_processo"), QStringLiteral("Formalização do Pedido"),
                         [lista = tipo](const QVariant& valor) { return lista->nomeDe(valor.toString().trimmed()); });
}

// Numbers are listed with separators by their length through NumeroExibido. The court columns
// follow the number.
void QuadroProcesso::mostraNumeroNaGrade(FichaLista* ficha) const {
    ficha->mostraNaGrade(QStringLiteral("Nu_Processo"), QStringLiteral("Número da DComp ou Processo"),
                         [](const QVariant& valor) { return NumeroExibido(valor.toString()); });
    ficha->mostraNaGrade(QStringLiteral("In_Medida_Judicial"), QStringLiteral("Medida Judicial"),
                         [lista = medida](const QVariant& valor) { return lista->nomeDe(valor.toString().trimmed()); });
    ficha->mostraNaGrade(QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    ficha->mostraNaGrade(QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    ficha->mostraNaGrade(QStringLiteral("Co_UF"), QStringLiteral("UF"));
}

// Code "0" (no process) and an empty code both leave the number panel disabled. Only "2" enables
// the court panel.
void QuadroProcesso::abrePaineis() {
    const QString codigo = tipo->codigo();
    painelNumero->setEnabled(!codigo.isEmpty() && codigo != u"0");
    painelJudicial->setEnabled(codigo == ProcessoJudicial);
}

void QuadroProcesso::limpaNumero() {
    numero->defineConteudo({});
}

void QuadroProcesso::limpaJudicial() {
    medida->defineCodigo({});
    for (QLineEdit* caixa : std::initializer_list<QLineEdit*>{vara, municipio, uf})
        caixa->clear();
}

// Out of editing, only administrative and DComp types show separators; other types show bare
// digits. While editing, a number of a length its type does not keep is emptied before the new
// mask is set, so the mask never receives a number it cannot hold.
void QuadroProcesso::mascaraDoNumero(bool editando) {
    const QString codigo = tipo->codigo();
    if (!editando) {
        const bool separado = TipoAdministrativo(codigo) || TipoDComp(codigo);
        numero->trocaMascara(separado ? MascaraDeExibicao(numero->conteudo()) : QString());
        return;
    }
    const Digitacao digitacao = DigitacaoDoTipo(codigo);
    // An empty tamanhos list means any length is kept.
    if (!digitacao.tamanhos.isEmpty() && !digitacao.tamanhos.contains(numero->conteudo().size()))
        limpaNumero();
    numero->trocaMascara(digitacao.mascara);
}

// Codes "3" and "4" are the types numbered like a DComp (24 digits).
bool QuadroProcesso::TipoDComp(const QString& tipo) {
    return tipo == u"3" || tipo == u"4";
}

// Trimming first lets a stored number padded with blanks still match one of the lengths 15, 17 or
// 24.
QString QuadroProcesso::NumeroExibido(const QString& numero) {
    const QString digitos = numero.trimmed();
    const QString mascara = MascaraDeListagem(digitos);
    return mascara.isEmpty() ? digitos : AplicaMascara(digitos, mascara);
}

// Always answers true, so leaving the box is never held. A refused number is instead emptied and
// the focus handed back to it. An empty box passes unchecked.
bool QuadroProcesso::criticaNumero() {
    const QString codigo = tipo->codigo();
    const QString digitos = numero->conteudo();
    if (digitos.isEmpty())
        return true;
    // DComp numbers are checked only for their own form. The empty argument and false leave the
    // credit-type part to the record check.
    if (TipoDComp(codigo)) {
        // The credit type is the record's check; here only the number's own form.
        const QString falha = FalhaFormaDComp(digitos, {}, false);
        if (!falha.isEmpty()) {
            Mensagem(falha, Botoes::OK + Botoes::Critico, {m_ficha->windowTitle()});
            limpaNumero();
            m_ficha->devolveFoco(numero);
            return true;
        }
        // A number tied to another declarant may be a successor's: told, and kept.
        if (DCompDeOutroDeclarante(digitos, RegDeclaracao()->cnpj.aparado()))
            Mensagem(QStringLiteral("001700"), Botoes::OK + Botoes::Informacao, {m_ficha->windowTitle()});
        return true;
    }
    // Every type other than a DComp type reaches this check, with the administrative flag choosing
    // its rule.
    if (NumeroProcessoRecusado(TipoAdministrativo(codigo), digitos)) {
        Mensagem(QStringLiteral("001940"), Botoes::OK + Botoes::Critico);
        limpaNumero();
        m_ficha->devolveFoco(numero);
    }
    return true;
}
