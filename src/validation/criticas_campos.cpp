#include "validation/criticas_campos.h"

#include "store/consulta_sql.h"

#include <QSqlQuery>
#include <QStringList>

#include <initializer_list>

namespace {

// Blanks only: a tab or a line break is a character of the value, not padding.
QString AparaBrancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool EDigito(QChar c) {
    // QChar::isDigit would also take digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool SoDigitos(QStringView texto) {
    for (const QChar c : texto) {
        if (!EDigito(c))
            return false;
    }
    return true;
}

// The digit at a 1-based position; a non-digit or a position outside the text counts as 0.
int Digito(const QString& texto, int posicao) {
    if (posicao < 1 || posicao > texto.size())
        return 0;
    const QChar c = texto.at(posicao - 1);
    return EDigito(c) ? c.unicode() - u'0' : 0;
}

bool SoZeros(const QString& texto) {
    for (const QChar c : texto) {
        if (c != u'0')
            return false;
    }
    return true;
}

bool ExisteLinha(const ConsultaSQL& consulta) {
    return PrimeiraLinhaPreparada(consulta).has_value();
}

// A date of a DComp number is ddmmyy; CriticaData removes slashes, so it gets a copy.
bool DataValida(QString data) {
    return CriticaData(data);
}

} // namespace

bool ConfereDigitoMod11(const QString& texto, int posicao, int pesoMaximo) {
    if (posicao < 1 || posicao > texto.size() || !EDigito(texto.at(posicao - 1)))
        return false;
    int soma = 0;
    int peso = 1;
    for (int p = posicao; p >= 1; --p) {
        soma += Digito(texto, p) * peso;
        if (++peso > pesoMaximo)
            peso = 2;
    }
    const int resto = soma % 11;
    return resto == 0 || (resto == 1 && texto.at(posicao - 1) == u'0');
}

QChar CalculaDigitoMod11(const QString& texto, int posicao, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (int p = posicao - 1; p >= 1; --p) {
        soma += Digito(texto, p) * peso;
        if (++peso > pesoMaximo)
            peso = 2;
    }
    const int digito = 11 - soma % 11;
    return digito >= 10 ? QLatin1Char('0') : QChar(u'0' + digito);
}

bool CriticaCNPJ(const QString& texto) {
    const QString cnpj = AparaBrancos(texto);
    // A CNPJ of letters would otherwise pass, each letter weighing as a zero.
    return cnpj.size() == 14 && SoDigitos(cnpj) && cnpj.mid(8, 4) != QStringLiteral("0000") &&
           ConfereDigitoMod11(cnpj, 13, 9) && ConfereDigitoMod11(cnpj, 14, 9);
}

bool CriticaCPF(const QString& texto) {
    const QString cpf = AparaBrancos(texto);
    // Zeros have right check digits; they are refused with or without blanks around them.
    return cpf.size() == 11 && SoDigitos(cpf) && cpf != QStringLiteral("00000000000") &&
           ConfereDigitoMod11(cpf, 10, 10) && ConfereDigitoMod11(cpf, 11, 11);
}

std::optional<bool> CriticaCPFouCNPJ(const QString& texto) {
    const QString valor = AparaBrancos(texto);
    if (valor.isEmpty())
        return std::nullopt;
    if (valor.size() == 11)
        return CriticaCPF(valor);
    if (valor.size() == 14)
        return CriticaCNPJ(valor);
    return false;
}

bool CriticaData(QString& texto) {
    texto.remove(u'/');
    // Digits only also refuses blanks around the date.
    if (TipoConteudo(texto) != ClasseConteudo::Digitos)
        return false;
    if (texto.size() != 6 && texto.size() != 8)
        return false;
    const int dia = QStringView(texto).left(2).toInt();
    const int mes = QStringView(texto).mid(2, 2).toInt();
    const int ano = QStringView(texto).mid(4).toInt();
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12)
        return false;
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return dia <= 30;
    case 2:
        // Divisibility by 4 alone, as the documents of the period require.
        return dia <= 28 || (dia == 29 && ano % 4 == 0);
    default:
        return true;
    }
}

std::optional<OrdemDatas> ComparaDatas(const QString& data1, const QString& data2, int digitos,
                                       DisposicaoData disposicao) {
    const QString a = AparaBrancos(data1);
    const QString b = AparaBrancos(data2);
    if (a.isEmpty() || a.size() != b.size() || (digitos != 6 && digitos != 8))
        return std::nullopt;
    int posicaoAno;
    int posicaoMes;
    switch (disposicao) {
    case DisposicaoData::SemSeparadores:
        posicaoAno = 5;
        posicaoMes = 3;
        break;
    case DisposicaoData::ComSeparadores:
        posicaoAno = 7;
        posicaoMes = 4;
        break;
    default:
        return std::nullopt;
    }
    const int tamanhoAno = digitos == 8 ? 4 : 2;
    // A shorter date would compare a truncated year as if it were whole.
    if (a.size() < posicaoAno - 1 + tamanhoAno)
        return std::nullopt;
    const auto reordena = [&](QStringView data) {
        QString reordenada;
        reordenada.reserve(tamanhoAno + 4);
        reordenada += data.mid(posicaoAno - 1, tamanhoAno);
        reordenada += data.mid(posicaoMes - 1, 2);
        reordenada += data.left(2);
        return reordenada;
    };
    const QString x = reordena(a);
    const QString y = reordena(b);
    if (!SoDigitos(x) || !SoDigitos(y))
        return std::nullopt;
    // Same length and digits only: comparing the texts compares the numbers.
    const int ordem = QString::compare(y, x);
    if (ordem == 0)
        return OrdemDatas::Iguais;
    return ordem < 0 ? OrdemDatas::SegundaAnterior : OrdemDatas::SegundaPosterior;
}

QString InicioPeriodoApuracao(const QString& periodicidade, const QString& ano, const QString& mes,
                              const QString& dia) {
    const auto doisDigitos = [](int valor) {
        return QString::number(valor).rightJustified(2, QLatin1Char('0'));
    };
    const QString p = periodicidade;
    if (p == QStringLiteral("A"))
        return ano + QStringLiteral("0101");
    if (p == QStringLiteral("E") || p == QStringLiteral("U") || p == QStringLiteral("B"))
        return QStringLiteral("00000000");
    if (p == QStringLiteral("T")) {
        bool ok = false;
        const int trimestre = AparaBrancos(mes).toInt(&ok);
        if (!ok || trimestre < 1 || trimestre > 4)
            return ano;
        return ano + doisDigitos((trimestre - 1) * 3 + 1) + QStringLiteral("01");
    }
    if (p == QStringLiteral("M"))
        return ano + mes + QStringLiteral("01");
    if (p == QStringLiteral("Q"))
        return ano + mes +
               (dia == QStringLiteral("01") ? QStringLiteral("01") : QStringLiteral("16"));
    if (p == QStringLiteral("X")) {
        if (dia == QStringLiteral("01"))
            return ano + mes + QStringLiteral("01");
        if (dia == QStringLiteral("02"))
            return ano + mes + QStringLiteral("11");
        return ano + mes + QStringLiteral("21");
    }
    if (p == QStringLiteral("D"))
        return ano + mes + dia;
    if (p == QStringLiteral("S")) {
        // A week may begin in the month before: its start is taken as that month's first day.
        bool ok = false;
        const int numeroMes = AparaBrancos(mes).toInt(&ok);
        if (!ok || numeroMes < 1 || numeroMes > 12)
            return ano;
        if (numeroMes > 1)
            return ano + doisDigitos(numeroMes - 1) + QStringLiteral("01");
        const int numeroAno = AparaBrancos(ano).toInt(&ok);
        if (!ok || numeroAno < 1)
            return ano;
        return QString::number(numeroAno - 1).rightJustified(4, QLatin1Char('0')) +
               QStringLiteral("1201");
    }
    return ano;
}

ClasseConteudo TipoConteudo(const QString& texto) {
    if (texto.isEmpty())
        return ClasseConteudo::Vazio;
    bool digito = false;
    bool sinal = false;
    bool letra = false;
    bool outro = false;
    bool soBrancos = true;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != u' ')
            soBrancos = false;
        if (EDigito(c))
            digito = true;
        else if (c == u'-' && i == 0)
            sinal = true;
        else if (c == u' ' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            letra = true;
        else
            outro = true;
    }
    if (soBrancos)
        return ClasseConteudo::Brancos;
    if (outro)
        return ClasseConteudo::Outros;
    // A leading "-" is a sign only in front of digits alone; anywhere else it is just another
    // character.
    if (sinal)
        return digito && !letra ? ClasseConteudo::NegativoDigitos : ClasseConteudo::Outros;
    if (digito)
        return letra ? ClasseConteudo::DigitosELetras : ClasseConteudo::Digitos;
    return ClasseConteudo::Letras;
}

int TamanhoSemBrancos(const QString& texto) {
    return int(AparaBrancos(texto).size());
}

bool ExisteUF(const QString& uf) {
    return ExisteLinha(
        ConsultaSQL{QStringLiteral("SELECT 1 FROM CB_UF WHERE Co_UF = :uf LIMIT 1"), {}}.vincula(
            QStringLiteral(":uf"), uf));
}

bool ExisteReceitaNoGrupo(const QString& codigo, const QString& grupo, ModoGrupo modo) {
    QString texto;
    switch (modo) {
    case ModoGrupo::NoGrupo:
        texto = QStringLiteral("SELECT 1 FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) = :codigo "
                               "AND In_Grupo_Tributo = :grupo LIMIT 1");
        break;
    case ModoGrupo::ForaDoGrupo:
        texto = QStringLiteral("SELECT 1 FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) = :codigo "
                               "AND In_Grupo_Tributo <> :grupo LIMIT 1");
        break;
    default:
        return false;
    }
    return ExisteLinha(ConsultaSQL{texto, {}}
                           .vincula(QStringLiteral(":codigo"), codigo)
                           .vincula(QStringLiteral(":grupo"), grupo));
}

bool ExisteDepositoNoGrupo(const QString& codigo, const QString& grupo, bool comDeposito) {
    const QString receita = AparaBrancos(codigo);
    if (receita.isEmpty() || !comDeposito)
        return true;
    // Compared as text: codes keep their leading zeros.
    return ExisteReceitaNoGrupo(receita, grupo, ModoGrupo::NoGrupo);
}

bool CriticaDigitoReceita(const QString& codigo) {
    if (codigo.contains(u' '))
        return false;
    if (codigo.size() != 4 || !SoDigitos(codigo))
        return false;
    const int d1 = Digito(codigo, 1);
    const int d2 = Digito(codigo, 2);
    const int d3 = Digito(codigo, 3);
    const int d4 = Digito(codigo, 4);
    struct Pesos {
        int p1, p2, p3;
    };
    for (const Pesos& pesos : {Pesos{8, 4, 2}, Pesos{2, 4, 8}, Pesos{1, 3, 4}}) {
        const int resto = (d1 * pesos.p1 + d2 * pesos.p2 + d3 * pesos.p3) % 11;
        const int esperado = resto < 2 ? 0 : 11 - resto;
        if (d4 == esperado)
            return true;
    }
    return false;
}

bool CriticaDigitosProcesso(const QString& digitos, int posicao) {
    if ((posicao != 14 && posicao != 16) || digitos.size() != posicao + 1 || !SoDigitos(digitos))
        return false;
    // Weights from 2 at `ultima` leftwards, no wrap; 11 minus the remainder, units digit.
    const auto digitoEsperado = [&](int ultima) {
        int soma = 0;
        for (int p = ultima, peso = 2; p >= 1; --p, ++peso)
            soma += Digito(digitos, p) * peso;
        return (11 - soma % 11) % 10;
    };
    return Digito(digitos, posicao) == digitoEsperado(posicao - 1) &&
           Digito(digitos, posicao + 1) == digitoEsperado(posicao);
}

ResultadoNumero CriticaProcessoAdministrativo(const QString& texto) {
    const QString numero = AparaBrancos(texto);
    if (numero.isEmpty())
        return ResultadoNumero::Valido;
    if (numero.size() != 15 && numero.size() != 17)
        return ResultadoNumero::Invalido;
    return CriticaDigitosProcesso(numero, int(numero.size()) - 1) ? ResultadoNumero::Valido
                                                                  : ResultadoNumero::Invalido;
}

ResultadoNumero CriticaNumero24(const QString& texto) {
    const QString numero = AparaBrancos(texto);
    if (numero.isEmpty())
        return ResultadoNumero::Valido;
    if (numero.size() != 24 || !SoDigitos(numero))
        return ResultadoNumero::Invalido;
    return ConfereDigitoMod11(numero, 23, 9) && ConfereDigitoMod11(numero, 24, 9)
               ? ResultadoNumero::Valido
               : ResultadoNumero::Invalido;
}

ResultadoNumero CriticaNumero20(const QString& texto) {
    const QString numero = AparaBrancos(texto);
    // The declarant's head alone: there is no number to check.
    if (numero.isEmpty() || numero.size() == 8)
        return ResultadoNumero::Valido;
    if (numero.size() != 20 || !SoDigitos(numero))
        return ResultadoNumero::Invalido;
    return ConfereDigitoMod11(numero, 19, 9) && ConfereDigitoMod11(numero, 20, 9)
               ? ResultadoNumero::Valido
               : ResultadoNumero::Invalido;
}

ResultadoDComp CriticaDigitosDComp(const QString& numero, TipoDeclarante tipo,
                                   const QString& cnpj) {
    const QString dcomp = AparaBrancos(numero);
    if (dcomp.isEmpty())
        return ResultadoDComp::Valido;
    if (CriticaNumero24(dcomp) != ResultadoNumero::Valido)
        return ResultadoDComp::FormaInvalida;
    const QString declarante = AparaBrancos(cnpj);
    if (declarante.isEmpty())
        return ResultadoDComp::Valido;
    // The CNPJ's root, or a CPF's number without its check digits.
    const int tamanhoCabeca = tipo == TipoDeclarante::PessoaJuridica ? 8 : 9;
    const QString cabeca = declarante.left(tamanhoCabeca);
    if (cabeca.size() != tamanhoCabeca || !SoDigitos(cabeca))
        return ResultadoDComp::VinculoCNPJInvalido;
    const QString vinculo = cabeca + dcomp.left(10) + dcomp.mid(20, 2);
    return ConfereDigitoMod11(vinculo, tamanhoCabeca + 11, 9) &&
                   ConfereDigitoMod11(vinculo, tamanhoCabeca + 12, 9)
               ? ResultadoDComp::Valido
               : ResultadoDComp::VinculoCNPJInvalido;
}

bool CriticaDComp(const QString& numero) {
    const QString dcomp = AparaBrancos(numero);
    if (dcomp.size() != 24 || SoZeros(dcomp))
        return false;
    static const QStringList especies = {
        QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
        QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("08"), QStringLiteral("09"),
        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
        QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"),
        QStringLiteral("55"), QStringLiteral("56"), QStringLiteral("57"), QStringLiteral("58"),
        QStringLiteral("59"), QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("62"),
        QStringLiteral("63")};
    const QChar documento = dcomp.at(16);
    const QChar forma = dcomp.at(17);
    return DataValida(dcomp.mid(10, 6)) && (documento == u'1' || documento == u'2') &&
           QStringLiteral("123567").contains(forma) && especies.contains(dcomp.mid(18, 2)) &&
           CriticaDigitosDComp(dcomp) != ResultadoDComp::FormaInvalida;
}

bool TipoCreditoConfere(const QString& tipoCredito, const QString& especieCredito) {
    struct Regra {
        const char16_t* tipo;
        const char16_t* especie1;
        const char16_t* especie2;
    };
    // Credit types missing here accept any kind; type 11 has a single kind.
    static constexpr Regra regras[] = {
        {u"01", u"01", u"51"}, {u"02", u"02", u"52"}, {u"03", u"02", u"52"}, {u"04", u"03", u"53"},
        {u"05", u"03", u"53"}, {u"06", u"05", u"55"}, {u"07", u"06", u"56"}, {u"11", u"57", u"57"},
        {u"12", u"08", u"58"}, {u"13", u"09", u"59"}, {u"14", u"10", u"60"}, {u"15", u"11", u"61"},
        {u"16", u"12", u"62"}, {u"17", u"13", u"63"}, {u"99", u"04", u"54"},
    };
    for (const Regra& regra : regras) {
        if (tipoCredito == QStringView(regra.tipo))
            return especieCredito == QStringView(regra.especie1) ||
                   especieCredito == QStringView(regra.especie2);
    }
    return true;
}

std::optional<Moeda> TotalDarf(std::optional<Moeda> principal, std::optional<Moeda> multa,
                               std::optional<Moeda> juros) {
    Moeda total;
    for (const std::optional<Moeda>& parcela : {principal, multa, juros}) {
        const std::optional<Moeda> soma = total.soma(parcela.value_or(Moeda()));
        if (!soma)
            return std::nullopt;
        total = *soma;
    }
    const int caracteresInteiros = total.digitosInteiros() + (total < Moeda() ? 1 : 0);
    if (caracteresInteiros > 12)
        return std::nullopt;
    return total;
}
