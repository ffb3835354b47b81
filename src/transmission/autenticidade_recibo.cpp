/*
 * Makes and checks receipt numbers as a keyed HMAC-SHA-256 digest of the declarant's CNPJ, the
 * delivery file's check value and the moment of reception, cut down to ten digits.
 * NumeroReciboAutenticado builds the number under a given key. VA5 rebuilds the moment from its
 * separate parts, recomputes the number under the program's key and compares the two.
 */
#include "transmission/autenticidade_recibo.h"

#include "base/configuracao.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

// Ten to the tenth power, so the remainder taken below never has more than ten digits.
constexpr quint64 LimiteNumero = 10000000000ULL; // ten digits

// What the digest covers, in a fixed form: no two different receipts read alike.
QByteArray Mensagem(const DadosRecepcao& d) {
    // The fields are joined with '|' and the moment is written to the second. Two moments within
    // the same second therefore give the same number.
    return (QStringLiteral("BRAXS14|") + d.cnpj + u'|' + d.valorArquivo + u'|' +
            d.recepcao.toString(QStringLiteral("yyyyMMddHHmmss")))
        .toLatin1();
}

} // namespace

QString NumeroReciboAutenticado(const QByteArray& chave, const DadosRecepcao& dados) {
    // With no key or an invalid moment the result is empty, and VA5 reads an empty result as a
    // mismatch.
    if (chave.isEmpty() || !dados.recepcao.isValid())
        return {};
    const QByteArray mensagem = Mensagem(dados);
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (!HMAC(EVP_sha256(), chave.constData(), int(chave.size()),
              reinterpret_cast<const unsigned char*>(mensagem.constData()), size_t(mensagem.size()), resumo,
              &tamanho) ||
        tamanho < 8)
        return {};
    // The first eight digest bytes are read most significant first. If they were 00 … 00 01, the
    // value would be 1 and the number "0000000001".
    quint64 valor = 0;
    for (int i = 0; i < 8; ++i)
        valor = (valor << 8) | resumo[i];
    return QStringLiteral("%1").arg(valor % LimiteNumero, 10, 10, QLatin1Char('0'));
}

int VA5(const QString& numeroRecibo, const QString& cnpj, const QString& valorArquivo, int dia, int mes, int ano,
        int hora, int minuto, int segundo) {
    // Impossible parts, such as day 31 of month 2, give an invalid moment, so the number is empty
    // and the result is 0.
    const QDateTime recepcao(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
    const QString esperado = NumeroReciboAutenticado(ChaveAutenticacaoRecibo(), {cnpj, valorArquivo, recepcao});
    // The lengths are checked first because CRYPTO_memcmp reads a.size() bytes from both buffers.
    if (esperado.isEmpty() || numeroRecibo.size() != esperado.size())
        return 0;
    const QByteArray a = numeroRecibo.toLatin1();
    const QByteArray b = esperado.toLatin1();
    // Compared in constant time: the time taken says nothing about a guess.
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0 ? 1 : 0;
}
