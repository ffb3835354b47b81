#include "app/tabela_nos.h"

#include "base/formatacao.h"
#include "store/records.h"

namespace {

// A row of a group's branch, placed relative to the group row.
struct ModeloLinha {
    int deslocamento;    // rows after the group row
    int deslocamentoPai; // parent's offset from the group row (0: the group row)
    const char* legenda;
    bool container;
    const char* ficha; // nullptr: the group's own sheet for this place
};

// Places of a branch that take a sheet number of their group.
constexpr const char* FichaValor = nullptr;

// IRPJ and CSLL: debts whose balance can be paid in quotas.
const ModeloLinha ModeloQuotas[] = {
    {1, 0, "Débito Corrente", true, ""},
    {2, 1, "Valor do Débito", false, FichaValor},
    {3, 1, "Pagamento com DARF", false, "10"},
    {4, 1, "Compensação de Pagamento Indevido ou a Maior", false, "7"},
    {5, 1, "Outras Compensações", false, "6"},
    {6, 1, "Suspensão", false, "9"},
    {7, 1, "Demonstrativo do Saldo a Pagar do Débito em Quotas", false, "35"},
    {8, 1, "Quotas", false, "quotas"},
    {9, 8, "Quota Corrente", true, ""},
    {10, 9, "Pagamento com DARF", false, "56"},
    {11, 9, "Compensação de Pagamento Indevido ou a Maior", false, "54"},
    {12, 9, "Outras Compensações", false, "55"},
    {13, 1, "Demonstrativo do Saldo do Débito", false, "36"},
    {14, 1, "Parcelamento", false, "8"},
    {15, 1, "Demonstrativo do Saldo a Pagar do Débito", false, "11"},
    {16, 0, "Demais Débitos", false, ""},
};

// IRRF and the groups built like it.
const ModeloLinha ModeloComum[] = {
    {1, 0, "Débito Corrente", true, ""},
    {2, 1, "Valor do Débito", false, FichaValor},
    {3, 1, "Pagamento com DARF", false, "10"},
    {4, 1, "Compensação de Pagamento Indevido ou a Maior", false, "7"},
    {5, 1, "Outras Compensações", false, "6"},
    {6, 1, "Parcelamento", false, "8"},
    {7, 1, "Suspensão", false, "9"},
    {8, 1, "Demonstrativo do Saldo a Pagar do Débito", false, "11"},
    {9, 0, "Demais Débitos", false, ""},
};

// CIDE: deductions with DARF and its own statement.
const ModeloLinha ModeloCide[] = {
    {1, 0, "Débito Corrente", true, ""},
    {2, 1, "Valor do Débito", false, FichaValor},
    {3, 1, "Pagamento com DARF", false, "10"},
    {4, 1, "Compensação de Pagamento Indevido ou a Maior", false, "7"},
    {5, 1, "Dedução com DARF", false, "50"},
    {6, 1, "Outras Compensações", false, "6"},
    {7, 1, "Parcelamento", false, "8"},
    {8, 1, "Suspensão", false, "9"},
    {9, 1, "Demonstrativo do Saldo a Pagar do Débito", false, "51"},
    {10, 0, "Demais Débitos", false, ""},
};

// RET: no instalments.
const ModeloLinha ModeloRet[] = {
    {1, 0, "Débito Corrente", true, ""},
    {2, 1, "Valor do Débito", false, FichaValor},
    {3, 1, "Pagamento com DARF", false, "10"},
    {4, 1, "Compensação de Pagamento Indevido ou a Maior", false, "7"},
    {5, 1, "Outras Compensações", false, "6"},
    {6, 1, "Suspensão", false, "9"},
    {7, 1, "Demonstrativo do Saldo a Pagar do Débito", false, "11"},
    {8, 0, "Demais Débitos", false, ""},
};

struct GrupoArvore {
    int linha; // number of the group row
    const char* legenda;
    const char* fichaLista;  // the group's debt list
    const char* fichaValor;  // its "Valor do Débito"
    const char* fichaQuotas; // its "Quotas" (IRPJ and CSLL)
    const ModeloLinha* modelo;
    int linhasModelo;
};

template <int N> constexpr int Tamanho(const ModeloLinha (&)[N]) {
    return N;
}

// The debt folder, group by group, in the order of the tax-group codes "01" to "12".
const GrupoArvore Grupos[QuantidadeGrupos] = {
    {1, "IRPJ", "4", "5", "52", ModeloQuotas, Tamanho(ModeloQuotas)},
    {18, "IRRF", "12", "40", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {28, "IPI", "13", "41", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {38, "IOF", "14", "42", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {48, "CSLL", "16", "44", "53", ModeloQuotas, Tamanho(ModeloQuotas)},
    {65, "PIS/PASEP", "17", "45", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {75, "COFINS", "18", "46", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {85, "CPMF", "19", "47", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {95, "CIDE", "15", "49", nullptr, ModeloCide, Tamanho(ModeloCide)},
    {106, "RET/PATRIMÔNIO DE AFETAÇÃO", "57", "60", nullptr, ModeloRet, Tamanho(ModeloRet)},
    {115, "CSRF", "58", "61", nullptr, ModeloComum, Tamanho(ModeloComum)},
    {125, "COSIRF", "59", "62", nullptr, ModeloComum, Tamanho(ModeloComum)},
};

LinhaNo NovaLinha(int numero, int pai, const QString& legenda, bool container,
                  const QString& ficha) {
    LinhaNo linha;
    linha.numero = numero;
    linha.pai = pai;
    linha.legenda = legenda;
    linha.container = container;
    linha.ficha = ficha;
    linha.textoExibido = legenda;
    return linha;
}

QList<LinhaNo> LinhasDebitos() {
    QList<LinhaNo> linhas;
    for (const GrupoArvore& grupo : Grupos) {
        linhas.append(NovaLinha(grupo.linha, 0, QString::fromUtf8(grupo.legenda), false,
                                QString::fromLatin1(grupo.fichaLista)));
        for (int i = 0; i < grupo.linhasModelo; ++i) {
            const ModeloLinha& modelo = grupo.modelo[i];
            QString ficha = QString::fromLatin1(modelo.ficha);
            if (modelo.ficha == FichaValor)
                ficha = QString::fromLatin1(grupo.fichaValor);
            else if (ficha == QLatin1String("quotas"))
                ficha = QString::fromLatin1(grupo.fichaQuotas);
            const int pai = grupo.linha + modelo.deslocamentoPai;
            linhas.append(NovaLinha(grupo.linha + modelo.deslocamento, pai,
                                    QString::fromUtf8(modelo.legenda), modelo.container, ficha));
        }
    }
    return linhas;
}

} // namespace

QString LegendaPasta(int pasta) {
    switch (pasta) {
    case Pasta::Cadastro:
        return QStringLiteral("Cadastro");
    case Pasta::Debitos:
        return QStringLiteral("Débitos/Créditos");
    case Pasta::Resumo:
        return QStringLiteral("Resumo");
    default:
        return {};
    }
}

LinhaNo* TabelaNos::linha(int numero) {
    if (numero < 1 || numero > linhas.size())
        return nullptr;
    return &linhas[numero - 1];
}

const LinhaNo* TabelaNos::linha(int numero) const {
    if (numero < 1 || numero > linhas.size())
        return nullptr;
    return &linhas[numero - 1];
}

TabelaNos MontaTabelaNos(int pasta) {
    TabelaNos tabela;
    tabela.pasta = pasta;
    switch (pasta) {
    case Pasta::Cadastro:
        tabela.linhas = {
            NovaLinha(1, 0, QStringLiteral("Dados Iniciais"), false, QStringLiteral("0")),
            NovaLinha(2, 0, QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"), false,
                      QStringLiteral("1")),
            NovaLinha(3, 0, QStringLiteral("Dados dos Responsáveis pela Pessoa Jurídica"), false,
                      QStringLiteral("2")),
        };
        break;
    case Pasta::Debitos:
        tabela.linhas = LinhasDebitos();
        break;
    case Pasta::Resumo:
        tabela.linhas = {
            NovaLinha(1, 0, QStringLiteral("Débitos/Créditos"), false, QStringLiteral("26"))};
        break;
    default:
        break;
    }
    return tabela;
}

QString ChaveNo(int numero) {
    return QLatin1Char('n') + QString::number(numero);
}

int NumeroDaChave(const QString& chave) {
    if (!chave.startsWith(QLatin1Char('n')))
        return 0;
    bool ok = false;
    const int numero = chave.mid(1).toInt(&ok);
    return ok && numero > 0 ? numero : 0;
}

QString CodigoGrupo(int indice) {
    return QStringLiteral("%1").arg(indice, 2, 10, QLatin1Char('0'));
}

int IndiceGrupo(const QString& codigo) {
    const QString aparado = codigo.trimmed();
    if (aparado.size() != 2)
        return 0;
    bool ok = false;
    const int indice = aparado.toInt(&ok);
    return ok && indice >= 1 && indice <= QuantidadeGrupos ? indice : 0;
}

int LinhaDoGrupo(const TabelaNos& tabela, int numero) {
    if (tabela.pasta != Pasta::Debitos)
        return 0;
    const LinhaNo* linha = tabela.linha(numero);
    while (linha && linha->temPai())
        linha = tabela.linha(linha->pai);
    return linha ? linha->numero : 0;
}

int LinhaGrupoPorCodigo(const TabelaNos& tabela, const QString& codigo) {
    const int indice = IndiceGrupo(codigo);
    if (tabela.pasta != Pasta::Debitos || indice == 0)
        return 0;
    return Grupos[indice - 1].linha;
}

QString GrupoDaLinha(const TabelaNos& tabela, int numero) {
    const int grupo = LinhaDoGrupo(tabela, numero);
    for (int i = 0; i < QuantidadeGrupos; ++i) {
        if (Grupos[i].linha == grupo)
            return CodigoGrupo(i + 1);
    }
    return {};
}

QString NomeGrupoArvore(const QString& codigo) {
    const int indice = IndiceGrupo(codigo);
    return indice ? QString::fromUtf8(Grupos[indice - 1].legenda) : QString();
}

int LinhaFilha(const TabelaNos& tabela, int pai, const QString& legenda) {
    for (const LinhaNo& linha : tabela.linhas) {
        if (linha.pai == pai && linha.legenda == legenda)
            return linha.numero;
    }
    return 0;
}

QList<int> LinhasAbaixo(const TabelaNos& tabela, int numero) {
    // Children follow their parent in table order, so the branch is a run of rows.
    QList<int> abaixo;
    auto descende = [&](const LinhaNo& linha) {
        for (const LinhaNo* ancestral = tabela.linha(linha.pai); ancestral;
             ancestral = tabela.linha(ancestral->pai)) {
            if (ancestral->numero == numero)
                return true;
        }
        return false;
    };
    for (int i = numero; i < tabela.linhas.size() && descende(tabela.linhas.at(i)); ++i)
        abaixo.append(tabela.linhas.at(i).numero);
    return abaixo;
}

bool LinhaTemNo(const TabelaNos& tabela, const LinhaNo& linha) {
    if (!linha.visivel)
        return false;
    if (tabela.pasta == Pasta::Debitos && linha.legenda == LegendaDemaisDebitos)
        return false;
    const LinhaNo* pai = tabela.linha(linha.pai);
    return !pai || LinhaTemNo(tabela, *pai);
}

namespace {

// The rows below a group's "Quotas" row; empty for groups without one.
QList<int> LinhasDasQuotas(const TabelaNos& tabela, int linhaGrupo) {
    const int debitoCorrente = LinhaFilha(tabela, linhaGrupo, LegendaDebitoCorrente);
    const int quotas = debitoCorrente ? LinhaFilha(tabela, debitoCorrente, LegendaQuotas) : 0;
    return quotas ? LinhasAbaixo(tabela, quotas) : QList<int>();
}

} // namespace

void AplicaVisibilidadeGrupo(TabelaNos& tabela, const QString& grupo, bool comDebitos,
                             bool comQuotas) {
    const int linhaGrupo = LinhaGrupoPorCodigo(tabela, grupo);
    if (!linhaGrupo)
        return;
    for (int numero : LinhasAbaixo(tabela, linhaGrupo))
        tabela.linha(numero)->visivel = comDebitos;
    for (int numero : LinhasDasQuotas(tabela, linhaGrupo))
        tabela.linha(numero)->visivel = comDebitos && comQuotas;
}

void AplicaVisibilidadeQuotas(TabelaNos& tabela, const QString& grupo, bool comQuotas) {
    const int linhaGrupo = LinhaGrupoPorCodigo(tabela, grupo);
    if (!linhaGrupo)
        return;
    for (int numero : LinhasDasQuotas(tabela, linhaGrupo))
        tabela.linha(numero)->visivel = comQuotas;
}

QString TextoDebitoCorrente(const DadosDebito& debito) {
    const QString receita = AplicaMascara(debito.receita.trimmed(), MascaraReceita);
    const QString grupo = debito.grupoTributo.trimmed();
    if (grupo == QLatin1String("03") || grupo == QLatin1String("09")) {
        return AplicaMascara(debito.cnpjEstabelecimento.trimmed(), MascaraReceita) +
               QStringLiteral(" / ") + receita + QStringLiteral(" /") + debito.pa;
    }
    QString texto = receita + QStringLiteral(" / ") + debito.pa;
    if (grupo == QLatin1String("10"))
        texto.prepend(AplicaMascara(debito.cnpjIncorporacao.trimmed(), MascaraCNPJ) +
                      QStringLiteral(" / "));
    return texto;
}

QString TextoQuotaCorrente(const QString& numeroQuota) {
    return numeroQuota.trimmed() + QStringLiteral("ª Quota");
}
