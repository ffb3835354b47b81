#include "import/arquivo_importacao.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

// Read size when a line too long is passed over.
constexpr qint64 BlocoDescarte = 64 * 1024;

} // namespace

QString LinhaImportacao::texto() const {
    QStringDecoder decodificador("windows-1252", QStringConverter::Flag::Stateless);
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

ExameArquivo ExaminaArquivo(QIODevice* dispositivo) {
    ExameArquivo exame;
    LeitorImportacao leitor(dispositivo);
    LinhaImportacao linha;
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
        if (!exame.temTrailler && linha.bytes.startsWith("T9")) {
            exame.temTrailler = true;
            exame.linhasAteTrailler = linhas;
        }
    }
    if (!exame.temTrailler)
        exame.linhasAteTrailler = linhas;
    return exame;
}

bool DecodificadorDisponivel() {
    return QStringDecoder("windows-1252").isValid();
}
