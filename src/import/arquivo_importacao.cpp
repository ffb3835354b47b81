#include "import/arquivo_importacao.h"

#include "delivery/controle_zev.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

// Read size when a line too long is passed over.
constexpr qint64 BlocoDescarte = 64 * 1024;

} // namespace

QString LinhaImportacao::texto() const {
    // Plain characters are the same in the code page: most lines need no decoder at all.
    bool simples = true;
    for (const char b : bytes)
        simples &= static_cast<unsigned char>(b) < 0x80;
    if (simples)
        return QString::fromLatin1(bytes);
    // One decoder for every line of a file: made once, its state cleared before each use.
    thread_local QStringDecoder decodificador("windows-1252", QStringConverter::Flag::Stateless);
    decodificador.resetState();
    if (!decodificador.isValid())
        return QString::fromLatin1(bytes);
    QString resultado = decodificador.decode(bytes);
    // Undefined bytes of the code page must still take one place each, or every field after
    // them would move; they become a character the validity test refuses.
    if (resultado.size() != bytes.size())
        return QString::fromLatin1(bytes);
    return resultado;
}

LeitorImportacao::Situacao LeitorImportacao::proxima(LinhaImportacao& linha) {
    linha = {};
    if (!m_dispositivo || !m_dispositivo->isReadable())
        return Situacao::Erro;
    if (m_dispositivo->atEnd())
        return Situacao::Fim;
    QByteArray lida = m_dispositivo->readLine(TamanhoMaximoLinha + 2);
    if (lida.isEmpty())
        return m_dispositivo->atEnd() ? Situacao::Fim : Situacao::Erro;
    if (lida.endsWith('\n')) {
        lida.chop(1);
        if (lida.endsWith('\r'))
            lida.chop(1);
    } else if (!m_dispositivo->atEnd()) {
        // The line goes on: keep its start, pass over the rest up to its end.
        linha.cortada = true;
        for (;;) {
            const QByteArray resto = m_dispositivo->readLine(BlocoDescarte);
            if (resto.isEmpty()) {
                if (!m_dispositivo->atEnd())
                    return Situacao::Erro;
                break;
            }
            if (resto.endsWith('\n'))
                break;
        }
    } else if (lida.endsWith('\r')) {
        lida.chop(1);
    }
    if (lida.size() > TamanhoMaximoLinha) {
        lida.truncate(TamanhoMaximoLinha);
        linha.cortada = true;
    }
    linha.bytes = lida;
    return Situacao::Linha;
}

namespace {

// Follows the chain of check values over the lines of a sealed file.  Empty lines carry no
// record and are passed over, as the reading does.
class SeloArquivo {
public:
    void linha(int numero, const QByteArray& bytes) {
        if (numero == 1) {
            m_selado = HeaderSelado(bytes);
            m_valorArquivo = bytes.mid(101, 10);
            return;
        }
        if (!m_selado || m_quebra != 0 || bytes.isEmpty())
            return;
        if (bytes.size() <= TamanhoControle ||
            CalcHash10(bytes.left(bytes.size() - TamanhoControle), m_cadeia).toLatin1() !=
                bytes.right(TamanhoControle)) {
            m_quebra = numero;
            return;
        }
        // The header holds the chain as it stood after the trailer.
        if (bytes.startsWith("T9") && m_cadeia.texto().toLatin1() != m_valorArquivo)
            m_quebra = numero;
    }
    int quebra() const { return m_quebra; }

private:
    static constexpr int TamanhoControle = 10;
    bool m_selado = false;
    QByteArray m_valorArquivo;
    CadeiaControle m_cadeia;
    int m_quebra = 0;
};

} // namespace

ExameArquivo ExaminaArquivo(QIODevice* dispositivo) {
    ExameArquivo exame;
    LeitorImportacao leitor(dispositivo);
    LinhaImportacao linha;
    SeloArquivo selo;
    int linhas = 0;
    for (;;) {
        const LeitorImportacao::Situacao situacao = leitor.proxima(linha);
        if (situacao == LeitorImportacao::Situacao::Erro) {
            exame.legivel = false;
            break;
        }
        if (situacao == LeitorImportacao::Situacao::Fim)
            break;
        ++linhas;
        selo.linha(linhas, linha.bytes);
        if (!exame.temTrailler && linha.bytes.startsWith("T9")) {
            exame.temTrailler = true;
            exame.linhasAteTrailler = linhas;
        }
    }
    if (!exame.temTrailler)
        exame.linhasAteTrailler = linhas;
    exame.quebraDaCadeia = selo.quebra();
    return exame;
}

bool DecodificadorDisponivel() {
    return QStringDecoder("windows-1252").isValid();
}
