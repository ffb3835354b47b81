#include "import/critica_dominio.h"

#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "import/linha_alvo.h"
#include "store/consulta_sql.h"
#include "validation/criticas_campos.h"
#include "validation/referencias_verificacao.h"

#include <QSqlQuery>

namespace {

const QString Invalido = QStringLiteral("900020");

bool NomeValido(const QString& texto) {
    const QString nome = texto.trimmed();
    return nome.size() >= 3 && !SoDigitos(nome);
}

bool ExisteNatureza(const QString& codigo) {
    ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM CB_NATUREZA_JURIDICA WHERE "
                                        "Co_Natureza_Juridica = :c"),
                         {}};
    consulta.vincula(QStringLiteral(":c"), codigo);
    return Executa(consulta).next();
}

// A revenue code of four digits that TRIBUTO knows.
// Some revenue code of the table begins with the code's four digits.
bool ReceitaConhecida(EstadoImportacao& estado, const QString& codigo) {
    return ReferenciasDaImportacao(estado).raizes.contains(codigo.trimmed().left(4));
}

bool Zerado(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || SoZeros(t);
}

bool DataValida(const QString& texto) {
    return DataDMA(texto.trimmed()).isValid();
}

bool Negativo(const QString& texto) {
    return texto.trimmed().startsWith(QLatin1Char('-'));
}

// An amount above zero: digits, not all zeros, no sign.
bool Positivo(const QString& texto) {
    const QString t = texto.trimmed();
    return SoDigitos(t) && !SoZeros(t);
}

bool UFValida(EstadoImportacao& estado, QString& texto) {
    texto = texto.toUpper();
    return ReferenciasDaImportacao(estado).ufs.contains(texto.trimmed());
}

} // namespace

bool Critica_Dominio(EstadoImportacao& estado, int sheet, QString& texto, int campo,
                     const LinhaAlvo& linha) {
    Q_UNUSED(linha)
    QString codigo;
    const QString aparado = texto.trimmed();
    auto exige = [&](bool condicao, const QString& falha) {
        if (!condicao && codigo.isEmpty())
            codigo = falha;
    };

    switch (sheet) {
    case 2:
        if (campo == 6)
            exige(NomeValido(texto), Invalido);
        else if (campo == 7)
            exige(!aparado.isEmpty() && !SoZeros(aparado) && ExisteNatureza(aparado), Invalido);
        else if (campo == 8 || campo == 12)
            exige(!aparado.isEmpty(), Invalido);
        else if (campo == 13)
            exige(UFValida(estado, texto), Invalido);
        else if (campo == 20)
            exige(aparado.isEmpty() || UFValida(estado, texto), Invalido);
        else if (campo == 14)
            exige(aparado.size() == 8, Invalido);
        break;
    case 3:
        if (campo == 6 || campo == 14)
            exige(NomeValido(texto), Invalido);
        else if (campo == 7 || campo == 15)
            exige(!aparado.isEmpty() && CriticaCPF(aparado), Invalido);
        else if (campo == 17)
            exige(aparado.isEmpty() || UFValida(estado, texto), Invalido);
        break;
    case 10:
        if (campo == 15)
            exige(Positivo(texto), QStringLiteral("900910"));
        else if (campo == 16 || campo == 17)
            exige(EUmDe(aparado, QLatin1String("0 1")), Invalido);
        else if (campo == 18)
            exige(EUmDe(aparado, QLatin1String("0 2 3")), Invalido);
        break;
    case 11:
    case 31:
        if (campo == 15 || campo == 18)
            exige(DataValida(texto), Invalido);
        else if (campo == 16)
            exige(CriticaCNPJ(aparado), Invalido);
        else if (campo == 17) {
            exige(!aparado.startsWith(QLatin1String("2160")), QStringLiteral("900635"));
            exige(!SoZeros(aparado) && ReceitaConhecida(estado, aparado), Invalido);
        } else if (campo >= 20 && campo <= 24)
            exige(!Negativo(texto), QStringLiteral("900030"));
        break;
    case 12:
    case 32:
        if (campo == 15 || campo == 18)
            exige(Zerado(texto) || DataValida(texto), Invalido);
        else if (campo == 16)
            exige(Zerado(texto) || CriticaCNPJ(aparado), Invalido);
        else if (campo == 17)
            exige(Zerado(texto) || ReceitaConhecida(estado, aparado) || CriticaDigitoReceita(aparado),
                  Invalido);
        else if (campo >= 19 && campo <= 23)
            exige(!Negativo(texto), QStringLiteral("900030"));
        else if (campo == 24)
            exige(EUmDe(aparado, QLatin1String("1 3 4")), Invalido);
        else if (campo == 25)
            exige(!aparado.isEmpty(), QStringLiteral("900710"));
        else if (campo == 26)
            exige(aparado == u"0", Invalido);
        else if (campo >= 27 && campo <= 29)
            exige(aparado.isEmpty(), Invalido);
        break;
    case 13:
    case 33:
        if (campo == 15)
            exige(EUmDe(aparado, QLatin1String("01 02 03 04 05 06 07 11 12 13 14 15 16 17")),
                  Invalido);
        else if (campo == 16)
            exige(!Negativo(texto), QStringLiteral("900030"));
        else if (campo == 17)
            exige(EUmDe(aparado, QLatin1String("1 3")), Invalido);
        else if (campo == 18)
            exige(!aparado.isEmpty(),
                  sheet == 13 ? QStringLiteral("900795") : QStringLiteral("900710"));
        else if (campo == 19)
            exige(aparado == u"0", Invalido);
        else if (campo >= 20 && campo <= 22)
            exige(aparado.isEmpty(), Invalido);
        break;
    case 14:
        if (campo == 15)
            exige(Positivo(texto), QStringLiteral("900910"));
        else if (campo == 16)
            exige(EUmDe(aparado, QLatin1String("1 2 3 4 5 6 7")), Invalido);
        else if (campo == 17)
            exige(EUmDe(aparado, QLatin1String("0 1")), Invalido);
        else if (campo == 19)
            exige(aparado.size() <= 17, QStringLiteral("900725"));
        else if (campo == 22)
            exige(aparado.isEmpty() || UFValida(estado, texto), Invalido);
        else if (campo == 25)
            exige(aparado.isEmpty() || CriticaCPFouCNPJ(aparado).value_or(false), Invalido);
        else if (campo == 24 || campo == 27)
            exige(Zerado(texto) || DataValida(texto), Invalido);
        else if (campo == 26)
            exige(Zerado(texto) || ReceitaConhecida(estado, aparado) || CriticaDigitoReceita(aparado),
                  Invalido);
        else if (campo >= 28 && campo <= 30)
            exige(!Negativo(texto), QStringLiteral("900030"));
        break;
    case 15:
        if (campo == 15) {
            exige(!aparado.isEmpty() && !SoZeros(aparado), Invalido);
            exige(CriticaProcessoAdministrativo(aparado) == ResultadoNumero::Valido,
                  QStringLiteral("900750"));
        } else if (campo == 16)
            exige(Positivo(texto), QStringLiteral("900910"));
        break;
    case 16:
        if (campo == 15 || campo == 18)
            exige(DataValida(texto), Invalido);
        else if (campo == 16)
            exige(CriticaCNPJ(aparado), Invalido);
        else if (campo == 17)
            exige(!SoZeros(aparado) && ReceitaConhecida(estado, aparado), Invalido);
        else if (campo >= 20 && campo <= 22)
            exige(!Negativo(texto), QStringLiteral("900030"));
        else if (campo == 23)
            exige(Positivo(texto), QStringLiteral("900910"));
        break;
    default:
        break;
    }
    if (codigo.isEmpty())
        return true;
    AchadoNoCampo(estado, campo, codigo);
    return false;
}
