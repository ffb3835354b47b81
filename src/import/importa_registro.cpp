#include "import/importa_registro.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/moeda.h"
#include "import/auxiliares_importacao.h"
#include "import/critica_dominio.h"
#include "import/erros_importacao.h"
#include "import/linha_alvo.h"
#include "store/campos_leiaute.h"

namespace {

const QString Invalido = QStringLiteral("900020");

bool DigitosOuNegativo(const QString& texto) {
    return SoDigitos(texto) || (texto.startsWith(QLatin1Char('-')) && SoDigitos(texto.mid(1)));
}

// A field text as an exact amount: the digits are the amount times 10^casas.
QVariant Valor(const QString& texto, int casas) {
    const QString t = texto.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QString digitos = negativo ? t.mid(1) : t;
    // 18 digits still fit the ten-thousandths of a 64-bit amount.
    const qint64 numero = digitos.right(18).toLongLong();
    qint64 decimos = numero;
    if (casas == 2)
        decimos = numero * 100;
    else if (casas == 3)
        decimos = numero * 10;
    return Moeda::deDecimosMilesimos(negativo ? -decimos : decimos).toVariant();
}

QString VazioSeZeros(const QString& texto) {
    return SoZeros(texto.trimmed()) ? QString() : texto.trimmed();
}

} // namespace

bool Importa_Registro(EstadoImportacao& estado, int sheet, const QString& registro,
                      LinhaAlvo& linha) {
    estado.statusRegistro = true;
    const QList<LinhaLeiaute>& leiaute = estado.leiaute;
    if (leiaute.isEmpty())
        return false;
    const LinhaLeiaute& ficha = leiaute.first();
    int coluna = ficha.priCpoTabela;
    qsizetype i = 0;
    while (i < leiaute.size() && leiaute.at(i).ordemLayout != ficha.priCpoLayout)
        ++i;
    if (i == leiaute.size())
        return false;
    int posicao = leiaute.at(i).posInicial;
    const QString grupo = Trecho(registro, 33, 2);

    for (; i < leiaute.size(); ++i, ++coluna) {
        const LinhaLeiaute& l = leiaute.at(i);
        const int w = qMax(l.tamanho, 0);
        QString t = Trecho(registro, posicao, w);
        const QString aparado = t.trimmed();
        const int ordem = l.ordemLayout;
        bool falhou = false;
        auto falha = [&](const QString& codigo) {
            AchadoNoCampo(estado, ordem, codigo);
            falhou = true;
        };
        auto dominio = [&] {
            if (!falhou && !Critica_Dominio(estado, sheet, t, ordem, linha))
                falhou = true;
        };
        QVariant valor;
        const int formato = l.formato[0];
        switch (formato) {
        case 0:
            break;
        case 1:
            if (!SoBrancos(t) && ordem != ficha.ultCpoLayout + 1)
                falha(sheet == 12 || sheet == 32 ? QStringLiteral("900735")
                                                 : QStringLiteral("900730"));
            dominio();
            valor = t;
            break;
        case 2:
            dominio();
            valor = t.trimmed().toUpper();
            break;
        case 3:
        case 6:
        case 7:
            if (!SoDigitos(aparado) && !SoBrancos(t))
                falha(Invalido);
            dominio();
            valor = aparado;
            break;
        case 4:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = t;
            if (sheet == 10 && ((ordem == 12 && grupo != u"03" && grupo != u"09") ||
                                (ordem == 13 && grupo != u"10")))
                valor = QString();
            break;
        case 5:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = VazioSeZeros(t);
            break;
        case 8:
        case 14:
        case 39:
            if (!SoDigitos(aparado) && !SoBrancos(t))
                falha(Invalido);
            dominio();
            valor = VazioSeZeros(t);
            break;
        case 10:
            if (t.startsWith(QLatin1Char('-')))
                falha(QStringLiteral("900030"));
            else if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = Valor(t, 2);
            break;
        case 11:
            if (!DigitosOuNegativo(t))
                falha(Invalido);
            dominio();
            valor = Valor(t, 2);
            break;
        case 12:
        case 31:
            if (!SoDigitos(t))
                falha(Invalido);
            valor = 0;
            break;
        case 13:
            if (!DigitosOuNegativo(t))
                falha(Invalido);
            valor = 0;
            break;
        case 15:
        case 17:
        case 32:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = Valor(t, 2);
            break;
        case 16:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = Valor(t, 4);
            break;
        case 34:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = Valor(t, 3);
            break;
        case 20:
            if (!SoZeros(t))
                falha(QStringLiteral("900720"));
            dominio();
            valor = t;
            break;
        case 21:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = SoZeros(t) ? QString() : t;
            break;
        case 22:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = SoDigitos(t) && !SoZeros(t) ? 1 : 0;
            break;
        case 23:
            if (!SoDigitos(t))
                falha(Invalido);
            dominio();
            valor = t;
            break;
        case 35:
        case 38:
            if (!SoDigitos(aparado) && !SoBrancos(t))
                falha(Invalido);
            valor = VazioSeZeros(t);
            break;
        case 36:
            if (DigitosOuNegativo(aparado) && aparado.startsWith(QLatin1Char('-')))
                falha(Invalido);
            valor = VazioSeZeros(t);
            break;
        case 9:
        case 30:
            valor = QString();
            break;
        default:
            MostraTexto(QStringLiteral(" Registro: ") + estado.tipoRegistro +
                            QStringLiteral("\r\n") + QStringLiteral(" Campo Leiaute: ") + t +
                            QStringLiteral("\r\n") + QStringLiteral("  Formato: ") +
                            QString::number(formato) + QStringLiteral("\r\n") +
                            QStringLiteral("  sem tratamento."),
                        Botoes::OK + Botoes::Critico);
            falhou = true;
            estado.statusRegistro = false;
            break;
        }
        if (!falhou && CampoGuardadoNaImportacao(ficha, l))
            linha.define(coluna, valor);
        if (formato != 9)
            posicao += w;
    }
    return estado.statusRegistro;
}
