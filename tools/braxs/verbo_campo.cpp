#include "saida.h"
#include "validation/criticas_campos.h"
#include "verbos.h"

#include <array>

namespace {

struct TipoCampo {
    const char* nome;
    bool (*confere)(const QString&);
};

// The field checks of the sheets; a blank value has nothing to check and is not valid.
const std::array<TipoCampo, 7> Tipos = {{
    {"cnpj", [](const QString& v) { return CriticaCNPJ(v); }},
    {"cpf", [](const QString& v) { return CriticaCPF(v); }},
    {"cpfcnpj", [](const QString& v) { return CriticaCPFouCNPJ(v).value_or(false); }},
    {"data",
     [](const QString& v) {
         QString data = v;
         return CriticaData(data);
     }},
    {"receita", [](const QString& v) { return CriticaDigitoReceita(v); }},
    {"processo",
     [](const QString& v) {
         return !v.trimmed().isEmpty() &&
                CriticaProcessoAdministrativo(v) == ResultadoNumero::Valido;
     }},
    {"dcomp", [](const QString& v) { return CriticaDComp(v); }},
}};

QString NomesDosTipos() {
    QStringList nomes;
    for (const TipoCampo& tipo : Tipos)
        nomes << QString::fromLatin1(tipo.nome);
    return nomes.join(QLatin1Char(' '));
}

int Campo(Execucao&, const Argumentos& argumentos) {
    const QString nome = argumentos.posicionais().at(0);
    const QString valor = argumentos.posicionais().at(1);
    for (const TipoCampo& tipo : Tipos) {
        if (nome != QLatin1String(tipo.nome))
            continue;
        const bool valido = tipo.confere(valor);
        Escreve(valido ? QStringLiteral("válido") : QStringLiteral("inválido"));
        return valido ? Saida::Sucesso : Saida::Recusa;
    }
    Informa(QStringLiteral("braxs campo: tipo desconhecido: %1 (tipos: %2)")
                .arg(nome, NomesDosTipos()));
    return Saida::Falha;
}

} // namespace

Verbo VerboCampo() {
    return {{QStringLiteral("campo"),
             QStringLiteral("TIPO VALOR"),
             QStringLiteral("Confere um valor com a crítica do campo e mostra \"válido\" (saída 0) "
                            "ou \"inválido\"\n(saída 1). Tipos: ") +
                 NomesDosTipos() +
                 QStringLiteral(".\nData: dd/mm/aaaa, ddmmaaaa ou ddmmaa; receita: código de 4 "
                                "algarismos;\nprocesso: processo administrativo de 15 ou 17 "
                                "algarismos; dcomp: número de 24 algarismos."),
             {},
             2,
             2},
            false,
            Campo};
}
