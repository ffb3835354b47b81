#include "store/grupo_trabalho.h"

#include "base/arquivo_salvo.h"
#include "base/programa.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <future>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int Iteracoes = 60000;
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
const QString Grupo = QStringLiteral("GrupoTrabalho/");

Credenciais g_credenciais;

// A check started ahead of its use, and what it was started for.
struct ConferenciaAntecipada {
    QString caminho;
    Credenciais credenciais;
    std::future<ConferenciaGrupoTrabalho> resultado;
};
ConferenciaAntecipada g_antecipada;

QByteArray DerivaHash(const Credenciais& credenciais, const QByteArray& sal, int iteracoes) {
    const QByteArray segredo = (credenciais.usuario + QLatin1Char('\n') + credenciais.senha).toUtf8();
    QByteArray hash(TamanhoHash, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(segredo.constData(), int(segredo.size()),
                                     reinterpret_cast<const unsigned char*>(sal.constData()),
                                     int(sal.size()), iteracoes, EVP_sha256(), TamanhoHash,
                                     reinterpret_cast<unsigned char*>(hash.data()));
    return ok == 1 ? hash : QByteArray();
}

QString MontaTexto(const QString& alfabeto, const QList<int>& indices) {
    QString texto;
    for (int indice : indices) {
        if (indice < 1 || indice > alfabeto.size())
            return {};
        texto += alfabeto.at(indice - 1);
    }
    return texto.toUpper();
}

} // namespace

Credenciais MontaCredenciais(const ConfiguracaoCredenciais& configuracao) {
    if (configuracao.digitosAlfabeto.size() != 5)
        return {};
    const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyz") + configuracao.digitosAlfabeto;
    Credenciais credenciais{MontaTexto(alfabeto, configuracao.indicesUsuario),
                            MontaTexto(alfabeto, configuracao.indicesSenha)};
    return credenciais.completas() ? credenciais : Credenciais{};
}

void MontaCredenciais() {
    g_credenciais =
        MontaCredenciais(LeConfiguracaoCredenciais(CaminhoPrograma(NomeArquivoConfiguracao)));
}

const Credenciais& CredenciaisPrograma() { return g_credenciais; }

bool GravaGrupoTrabalho(const QString& caminho, const Credenciais& credenciais) {
    if (!credenciais.completas())
        return false;
    QByteArray sal(TamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), TamanhoSal) != 1)
        return false;
    const QByteArray hash = DerivaHash(credenciais, sal, Iteracoes);
    if (hash.isEmpty())
        return false;

    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray texto = "[GrupoTrabalho]\n"
                             "Algoritmo=PBKDF2-HMAC-SHA256\n"
                             "Iteracoes=" + QByteArray::number(Iteracoes) + "\n"
                             "Sal=" + sal.toBase64() + "\n"
                             "Hash=" + hash.toBase64() + "\n";
    return arquivo.write(texto) == texto.size() && ConcluiArquivoSalvo(arquivo);
}

namespace {

ConferenciaGrupoTrabalho Confere(const QString& caminho, const Credenciais& credenciais) {
    if (!QFile::exists(caminho))
        return ConferenciaGrupoTrabalho::Ilegivel;
    const QSettings arquivo(caminho, QSettings::IniFormat);
    const QByteArray sal = QByteArray::fromBase64(arquivo.value(Grupo + QStringLiteral("Sal")).toByteArray());
    const QByteArray esperado = QByteArray::fromBase64(arquivo.value(Grupo + QStringLiteral("Hash")).toByteArray());
    const int iteracoes = arquivo.value(Grupo + QStringLiteral("Iteracoes")).toInt();
    if (arquivo.status() != QSettings::NoError || sal.isEmpty() || esperado.size() != TamanhoHash ||
        iteracoes < 1 ||
        arquivo.value(Grupo + QStringLiteral("Algoritmo")).toString() != QStringLiteral("PBKDF2-HMAC-SHA256"))
        return ConferenciaGrupoTrabalho::Ilegivel;
    if (!credenciais.completas())
        return ConferenciaGrupoTrabalho::Recusada;
    const QByteArray obtido = DerivaHash(credenciais, sal, iteracoes);
    if (obtido.size() != TamanhoHash || CRYPTO_memcmp(obtido.constData(), esperado.constData(), TamanhoHash) != 0)
        return ConferenciaGrupoTrabalho::Recusada;
    return ConferenciaGrupoTrabalho::Aceita;
}

} // namespace

void AntecipaConferenciaGrupoTrabalho(const QString& caminho, const Credenciais& credenciais) {
    if (g_antecipada.resultado.valid())
        g_antecipada.resultado.wait();
    g_antecipada = {caminho, credenciais, std::async(std::launch::async, Confere, caminho, credenciais)};
}

ConferenciaGrupoTrabalho ConfereGrupoTrabalho(const QString& caminho,
                                              const Credenciais& credenciais) {
    if (g_antecipada.resultado.valid()) {
        ConferenciaAntecipada antecipada = std::exchange(g_antecipada, {});
        const ConferenciaGrupoTrabalho resultado = antecipada.resultado.get();
        if (antecipada.caminho == caminho && antecipada.credenciais.usuario == credenciais.usuario &&
            antecipada.credenciais.senha == credenciais.senha)
            return resultado;
    }
    return Confere(caminho, credenciais);
}
