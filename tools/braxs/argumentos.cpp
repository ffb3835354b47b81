#include "argumentos.h"

namespace {

const OpcaoVerbo* Procura(const UsoVerbo& uso, const QString& nome) {
    for (const OpcaoVerbo& opcao : uso.opcoes)
        if (opcao.nome == nome)
            return &opcao;
    return nullptr;
}

} // namespace

bool Argumentos::analisa(const QStringList& argumentos, const UsoVerbo& uso) {
    m_valores.clear();
    m_posicionais.clear();
    m_erro.clear();
    bool soPosicionais = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (soPosicionais || !argumento.startsWith(QLatin1String("--"))) {
            m_posicionais << argumento;
            continue;
        }
        if (argumento == QLatin1String("--")) {
            soPosicionais = true;
            continue;
        }
        QString nome = argumento.mid(2);
        QString valor;
        const qsizetype igual = nome.indexOf(QLatin1Char('='));
        const bool valorJunto = igual >= 0;
        if (valorJunto) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        }
        if (nome == QLatin1String("ajuda")) {
            m_valores.insert(nome, QString());
            continue;
        }
        const OpcaoVerbo* opcao = Procura(uso, nome);
        if (!opcao) {
            m_erro = QStringLiteral("opção desconhecida: --%1").arg(nome);
            return false;
        }
        if (opcao->valor.isEmpty()) {
            if (valorJunto) {
                m_erro = QStringLiteral("a opção --%1 não leva valor").arg(nome);
                return false;
            }
        } else if (!valorJunto) {
            if (i + 1 >= argumentos.size()) {
                m_erro = QStringLiteral("falta o valor da opção --%1").arg(nome);
                return false;
            }
            valor = argumentos.at(++i);
        }
        m_valores.insert(nome, valor);
    }
    if (pediuAjuda())
        return true;
    if (m_posicionais.size() < uso.minimoPosicionais) {
        m_erro = QStringLiteral("faltam argumentos");
        return false;
    }
    if (m_posicionais.size() > uso.maximoPosicionais) {
        m_erro =
            QStringLiteral("argumento a mais: %1").arg(m_posicionais.at(uso.maximoPosicionais));
        return false;
    }
    return true;
}

QString TextoAjuda(const UsoVerbo& uso) {
    QString texto = QStringLiteral("Uso: braxs [--dir PASTA] %1 %2\n\n%3\n\nOpções:\n")
                        .arg(uso.nome, uso.sintaxe, uso.descricao);
    QList<OpcaoVerbo> opcoes = uso.opcoes;
    opcoes << OpcaoVerbo{QStringLiteral("dir"), QStringLiteral("PASTA"),
                         QStringLiteral("Pasta do programa (a do executável quando omitida).")};
    opcoes << OpcaoVerbo{QStringLiteral("ajuda"), {}, QStringLiteral("Mostra esta ajuda.")};
    for (const OpcaoVerbo& opcao : opcoes) {
        const QString nome = QStringLiteral("--") + opcao.nome +
                             (opcao.valor.isEmpty() ? QString() : QLatin1Char(' ') + opcao.valor);
        texto += QStringLiteral("  %1  %2\n").arg(nome.leftJustified(20), opcao.descricao);
    }
    return texto;
}
