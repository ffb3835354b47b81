#include "validation/criticas_cadastro.h"

#include "validation/criticas_campos.h"

namespace {

const QString Valido;

bool SoZeros(const QString& texto) {
    for (const QChar c : texto) {
        if (c != u'0')
            return false;
    }
    return true;
}

// Months of 30 days.
bool MesDeTrintaDias(QStringView mes) {
    return mes == u"04" || mes == u"06" || mes == u"09" || mes == u"11";
}

} // namespace

bool ApenasDigitos(const QString& texto) {
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !texto.isEmpty();
}

QString CriticaCNPJDeclaracao(const QString& cnpj) {
    if (cnpj.isEmpty())
        return QStringLiteral("000250");
    if (!ApenasDigitos(cnpj) || SoZeros(cnpj) || cnpj.size() != 14 ||
        !ConfereDigitoMod11(cnpj, 13, 9) || !ConfereDigitoMod11(cnpj, 14, 9))
        return QStringLiteral("000020");
    return Valido;
}

QString CriticaDataCompleta(const QString& data) {
    const QString invalida = QStringLiteral("000040");
    if (data.isEmpty())
        return invalida;
    const QStringView dia = QStringView(data).left(2);
    const QStringView mes = QStringView(data).mid(2, 2);
    const QStringView ano = QStringView(data).mid(4);
    if (dia.trimmed().isEmpty() || mes.trimmed().isEmpty() || ano.trimmed().isEmpty())
        return invalida;
    if (dia < u"01" || dia > u"31" || mes < u"01" || mes > u"12" || ano.size() != 4)
        return invalida;
    if (MesDeTrintaDias(mes) && dia > u"30")
        return invalida;
    if (mes == u"02" && dia > (ano.toInt() % 4 == 0 ? u"29" : u"28"))
        return invalida;
    QString copia = data;
    return CriticaData(copia) ? Valido : invalida;
}

QString CriticaDiaMes(const QString& diaMes) {
    const QStringView dia = QStringView(diaMes).left(2);
    const QStringView mes = QStringView(diaMes).mid(2, 2);
    if (dia < u"01" || dia > u"31" || mes < u"01" || mes > u"12" ||
        (MesDeTrintaDias(mes) && dia > u"30") || (mes == u"02" && dia > u"29"))
        return QStringLiteral("000040");
    return Valido;
}

QString CriticaNome(const QString& nome, const QString& codigoVazio, const QString& codigoCurto,
                    const QString& codigoNumerico) {
    if (nome.isEmpty())
        return codigoVazio;
    if (nome.size() < 3)
        return codigoCurto;
    if (ApenasDigitos(nome))
        return codigoNumerico;
    return Valido;
}

QString CriticaCEP(const QString& cep, const QString& codigoInvalido) {
    if (!cep.isEmpty() && cep.size() < 8)
        return codigoInvalido;
    if (cep.isEmpty())
        return QStringLiteral("000680");
    if (!ApenasDigitos(cep))
        return codigoInvalido;
    return Valido;
}

QString CriticaDDD(const QString& ddd, const QString& codigo) {
    if ((!ddd.isEmpty() && !ApenasDigitos(ddd)) || ddd.size() == 1 || ddd.size() >= 5)
        return codigo;
    return Valido;
}

QString CriticaTelefone(const QString& telefone) {
    const qsizetype tamanho = telefone.size();
    if (tamanho > 8 || (tamanho >= 1 && tamanho <= 5) || (tamanho > 0 && !ApenasDigitos(telefone)))
        return QStringLiteral("000760");
    return Valido;
}

QString CriticaFax(const QString& fax) {
    const qsizetype tamanho = fax.size();
    if ((tamanho >= 1 && tamanho <= 5) || tamanho >= 9 || (tamanho > 0 && !ApenasDigitos(fax)))
        return QStringLiteral("000810");
    return Valido;
}

QString CriticaEmail(const QString& email) {
    if (!email.isEmpty() && (email.size() <= 4 || !email.contains(u'@') || !email.contains(u'.')))
        return QStringLiteral("000830");
    return Valido;
}

bool CPFValido(const QString& cpf) {
    return cpf.size() == 11 && ApenasDigitos(cpf) && !SoZeros(cpf) &&
           ConfereDigitoMod11(cpf, 10, 10) && ConfereDigitoMod11(cpf, 11, 11);
}

bool ReciboValido(const QString& recibo) {
    return recibo.size() == 12 && ApenasDigitos(recibo) && !SoZeros(recibo) &&
           ConfereDigitoMod11(recibo, 11, 9) && ConfereDigitoMod11(recibo, 12, 9);
}
