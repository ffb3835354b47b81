#include "declaration/descricao_declaracao.h"

#include "base/formatacao.h"
#include "store/consultas.h"
#include "store/valores.h"

QString DescreveDeclaracao(const QString& cnpj, const QString& nomeEmpresarial,
                           const QString& semestreAno, const QString& situacaoEspecial,
                           const QString& dataEvento, bool retificadora) {
    const QString quebra = QStringLiteral("\r\n");
    QString texto = QStringLiteral("Nome Empresarial: ") + quebra + nomeEmpresarial + quebra +
                    QStringLiteral("CNPJ: ") + FormataMascara(cnpj, Mascara::CNPJ) +
                    QString(30, QLatin1Char(' ')) + QStringLiteral("Semestre/Ano: ") +
                    FormataSemestreAno(semestreAno) + quebra + QStringLiteral("Situação: ");
    if (situacaoEspecial.trimmed() == QStringLiteral("0")) {
        texto += QStringLiteral("Normal");
    } else {
        texto += NomeSituacao(situacaoEspecial) + QStringLiteral("   Data: ") +
                 dataEvento.mid(6, 2) + QLatin1Char('/') + dataEvento.mid(4, 2) +
                 QLatin1Char('/') + dataEvento.left(4);
    }
    texto += quebra + QStringLiteral("Tipo: ") + OriginalOuRetificadora(retificadora, 1) + quebra;
    return texto;
}
