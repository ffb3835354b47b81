#include "scrambler/carrega_varnel.h"

#include "base/configuracao.h"
#include "base/programa.h"
#include "scrambler/varnel.h"

#include <QByteArray>
#include <QFileInfo>
#include <QLibrary>
#include <QStringDecoder>
#include <QStringEncoder>

#include <string>

namespace {

const char* const PaginaCodigo = "windows-1252";

ResultadoVarnel Falha(ErroVarnel erro, const QString& detalhe = {}) {
    ResultadoVarnel resultado;
    resultado.erro = erro;
    resultado.detalhe = detalhe;
    return resultado;
}

// Decimal, or hexadecimal with "0x"; a leading zero does not mean octal here.
std::optional<unsigned char> InterpretaChave(const QString& valor) {
    QString texto = valor.trimmed();
    int base = 10;
    if (texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        texto = texto.mid(2);
        base = 16;
    }
    bool ok = false;
    const uint numero = texto.toUInt(&ok, base);
    if (!ok || numero > 255)
        return std::nullopt;
    return static_cast<unsigned char>(numero);
}

} // namespace

QString CaminhoVarnel() {
    return CaminhoPrograma(QStringLiteral(VARNEL_NOME_ARQUIVO));
}

std::optional<unsigned char> LeChaveEmbaralhamento() {
    const QVariant valor = LeConfiguracao(ChaveConfiguracaoEmbaralhamento);
    if (!valor.isValid())
        return static_cast<unsigned char>(VarnelChaveDefault);
    return InterpretaChave(valor.toString());
}

ResultadoVarnel Criptografia(const QString& strTexto) {
    const std::optional<unsigned char> chave = LeChaveEmbaralhamento();
    if (!chave)
        return Falha(ErroVarnel::ChaveInvalida,
                     ChaveConfiguracaoEmbaralhamento + QStringLiteral("=") +
                         LeConfiguracao(ChaveConfiguracaoEmbaralhamento).toString());

    QStringEncoder codificador(PaginaCodigo);
    QStringDecoder decodificador(PaginaCodigo);
    if (!codificador.isValid() || !decodificador.isValid())
        return Falha(ErroVarnel::CodificacaoIndisponivel, QString::fromLatin1(PaginaCodigo));
    const QByteArray bytes = codificador.encode(strTexto);
    if (codificador.hasError())
        return Falha(ErroVarnel::CaractereForaDaPagina);

    // Checked before loading so that a missing file is told apart from a foreign one.
    const QString caminho = CaminhoVarnel();
    if (!QFileInfo(caminho).isFile())
        return Falha(ErroVarnel::BibliotecaAusente, caminho);
    QLibrary biblioteca(caminho);
    biblioteca.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!biblioteca.load())
        return Falha(ErroVarnel::BibliotecaInvalida, biblioteca.errorString());
    const auto funcao =
        reinterpret_cast<VarnelCriptografiaFuncao>(biblioteca.resolve(VARNEL_NOME_FUNCAO));
    if (funcao == nullptr) {
        const QString detalhe = biblioteca.errorString();
        biblioteca.unload();
        return Falha(ErroVarnel::FuncaoAusente, detalhe);
    }

    std::string saida;
    const int status =
        CCriptografa(funcao, *chave)
            .Criptografia(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          saida);
    // Nothing of the library is kept between calls.
    biblioteca.unload();
    if (status == VarnelErroTamanho)
        return Falha(ErroVarnel::TextoLongo, QStringLiteral("%1 caracteres").arg(strTexto.size()));
    if (status != VarnelOk)
        return Falha(ErroVarnel::FalhaBiblioteca, QString::number(status));

    ResultadoVarnel resultado;
    resultado.texto = decodificador.decode(QByteArrayView(saida.data(), qsizetype(saida.size())));
    return resultado;
}

QString DescricaoErroVarnel(const ResultadoVarnel& resultado) {
    QString texto;
    switch (resultado.erro) {
    case ErroVarnel::Nenhum:
        return {};
    case ErroVarnel::BibliotecaAusente:
        texto = QStringLiteral("A biblioteca de criptografia não foi encontrada");
        break;
    case ErroVarnel::BibliotecaInvalida:
        texto = QStringLiteral("A biblioteca de criptografia não pôde ser carregada");
        break;
    case ErroVarnel::FuncaoAusente:
        texto = QStringLiteral("A biblioteca de criptografia não contém a função esperada");
        break;
    case ErroVarnel::ChaveInvalida:
        texto = QStringLiteral(
            "A chave de criptografia do arquivo de configuração não é um número de 0 a 255");
        break;
    case ErroVarnel::CodificacaoIndisponivel:
        texto = QStringLiteral("A página de código Windows-1252 não está disponível");
        break;
    case ErroVarnel::CaractereForaDaPagina:
        texto = QStringLiteral("O texto contém caracteres fora da página de código Windows-1252");
        break;
    case ErroVarnel::TextoLongo:
        texto = QStringLiteral("O texto tem mais de %1 caracteres").arg(int(VarnelTamanhoMaximo));
        break;
    case ErroVarnel::FalhaBiblioteca:
        texto = QStringLiteral("A biblioteca de criptografia recusou o texto");
        break;
    }
    if (!resultado.detalhe.isEmpty())
        texto += QStringLiteral(": ") + resultado.detalhe;
    return texto + QLatin1Char('.');
}
