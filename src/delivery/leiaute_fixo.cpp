#include "delivery/leiaute_fixo.h"

namespace {

// Positions follow from the widths; the tables give the widths and meanings only once.
QList<CampoFixo> Posiciona(const QList<std::pair<int, QString>>& campos) {
    QList<CampoFixo> lista;
    int posicao = 1;
    for (const auto& [tamanho, descricao] : campos) {
        lista.append({posicao, tamanho, descricao});
        posicao += tamanho;
    }
    return lista;
}

} // namespace

// The header's fields are numbered as the import reports them.
const QList<CampoFixo>& CamposHeader() {
    static const QList<CampoFixo> campos = Posiciona({
        {5, QStringLiteral("Identificação do programa (\"BRAXS\")")},
        {3, QStringLiteral("Brancos")},
        {4, QStringLiteral("Brancos")},
        {4, QStringLiteral("Ano da declaração")},
        {4, QStringLiteral("Código fixo \"1732\"")},
        {1, QStringLiteral("Declaração retificadora (1 = sim, 0 = não)")},
        {14, QStringLiteral("CNPJ da pessoa jurídica declarante")},
        {1, QStringLiteral("Código fixo \"2\"")},
        {3, QStringLiteral("Versão do leiaute (\"140\")")},
        {60, QStringLiteral("Nome empresarial (os sessenta primeiros caracteres)")},
        {2, QStringLiteral("UF do estabelecimento matriz")},
        {10, QStringLiteral("Valor de controle do arquivo: o valor acumulado após o trailler")},
        {1, QStringLiteral("Código fixo \"1\"")},
        {2, QStringLiteral("Situação especial da declaração, com dois dígitos (00 = normal)")},
        {4, QStringLiteral("Ano da declaração")},
        {2, QStringLiteral("Semestre da declaração (01 ou 02)")},
        {11, QStringLiteral("CPF do representante da pessoa jurídica")},
        {8, QStringLiteral("Início do período da declaração (ddmmaaaa)")},
        {8, QStringLiteral("Fim do período da declaração (ddmmaaaa)")},
        {8, QStringLiteral(
                "Data do evento da situação especial (ddmmaaaa; zeros na declaração normal)")},
        {1, QStringLiteral("Declaração importada (1 = sim, 0 = não)")},
        {1, QStringLiteral("Forma de tributação do lucro no primeiro trimestre do semestre")},
        {1, QStringLiteral("Forma de tributação do lucro no segundo trimestre do semestre")},
        {10,
         QStringLiteral("Número do recibo da declaração retificada (os dez primeiros dígitos)")},
        {2, QStringLiteral("Qualificação da pessoa jurídica")},
        {14, QStringLiteral("Total dos débitos apurados no período, em centavos")},
        {14, QStringLiteral("Número de controle")},
        {1, QStringLiteral(
                "Débitos de algum mês do período acima de R$ 10.000,00 (1 = sim, 0 = não)")},
        {162, QStringLiteral("Brancos")},
        {3, QStringLiteral("Reservado (brancos)")},
    });
    return campos;
}

const QList<CampoFixo>& CamposTrailler() {
    static const QList<CampoFixo> campos = Posiciona({
        {2, QStringLiteral("Tipo do registro (\"T9\")")},
        {29,
         QStringLiteral("Identificação da declaração: CNPJ, ano e semestre, situação especial e "
                        "data do evento (aaaammdd), como no registro R01")},
        {5, QStringLiteral("Quantidade de linhas do arquivo, do header ao trailler inclusive")},
        {56, QStringLiteral("Brancos")},
    });
    return campos;
}

QString MontaConteudoFixo(const QStringList& valores) {
    return valores.join(QString());
}

int TamanhoLinhaFixa(const QList<CampoFixo>& campos) {
    const CampoFixo& ultimo = campos.last();
    return ultimo.posicao - 1 + ultimo.tamanho + 10 + 2;
}
