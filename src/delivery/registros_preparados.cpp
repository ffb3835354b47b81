#include "delivery/registros_preparados.h"

#include "delivery/montagem_registro.h"
#include "store/caracteres_zev.h"

namespace {

constexpr qsizetype RegistrosPorParte = 256;

// The records of a debt (or a quota) follow one another: each part loads the current ones
// once per change, as the writer loads the program's current records.
template <typename Dados>
class Corrente {
public:
    const Dados& de(const LinhasEmBloco::Linha& linha) {
        if (!m_carregado || !(linha == m_linha)) {
            m_dados.limpa();
            if (linha.count() > 0)
                m_dados.carrega(linha);
            m_linha = linha;
            m_carregado = true;
        }
        return m_dados;
    }

private:
    LinhasEmBloco::Linha m_linha;
    Dados m_dados;
    bool m_carregado = false;
};

// Makes a record at the end of its part's lines; `conteudo` is a buffer kept from record to
// record.
void Faz(RegistroPreparado& registro, const DadosDeclaracao& declaracao, Corrente<DadosDebito>& debito,
         Corrente<DadosQuota>& quota, QString& conteudo, QByteArray& linhas) {
    if (!registro.campos)
        return;
    const FichaDicionario& ficha = *registro.ficha;
    conteudo.resize(0);
    conteudo.append(
        Monta_CHAVE_ZEV(ficha.numero, declaracao, debito.de(registro.debito), quota.de(registro.quota)));
    if (!registro.corpo.isNull())
        conteudo.append(registro.corpo);
    else if (!AcrescentaCampos(conteudo, *registro.campos, registro.linha))
        return;
    if (!TestaCaracterValido(conteudo, 1))
        return;
    const qsizetype inicio = linhas.size();
    AcrescentaBytesDaLinha(linhas, conteudo);
    const ValorDaLinha valor = AcrescentaValorDaLinha(linhas, inicio);
    if (linhas.size() - inicio + 2 != ficha.tamanhoRegistro) {
        linhas.truncate(inicio);
        return;
    }
    linhas.append("\r\n", 2);
    registro.inicio = inicio;
    registro.tamanho = linhas.size() - inicio;
    registro.valor = valor;
}

} // namespace

QByteArray BytesDaLinha(const QString& conteudo) {
    QByteArray bytes;
    AcrescentaBytesDaLinha(bytes, conteudo);
    return bytes;
}

void AcrescentaBytesDaLinha(QByteArray& bytes, const QString& conteudo) {
    constexpr qsizetype Folga = 12;
    const qsizetype inicio = bytes.size();
    if (bytes.capacity() < inicio + conteudo.size() + Folga)
        bytes.reserve(inicio + conteudo.size() + Folga);
    bytes.resize(inicio + conteudo.size());
    // Copied unit by unit without a test in the loop; a unit above the plain characters shows
    // in the bits gathered on the way, and then the encoder does it all again.
    const char16_t* origem = reinterpret_cast<const char16_t*>(conteudo.constData());
    char* destino = bytes.data() + inicio;
    char16_t reunidos = 0;
    for (qsizetype i = 0; i < conteudo.size(); ++i) {
        reunidos |= origem[i];
        destino[i] = char(origem[i]);
    }
    if (reunidos >= 0x80) {
        bytes.truncate(inicio);
        bytes.append(TextoWindows1252(conteudo));
    }
}

ProducaoDeRegistros::ProducaoDeRegistros(std::vector<RegistroPreparado>& registros,
                                         const DadosDeclaracao& declaracao)
    : m_registros(registros),
      m_declaracao(declaracao),
      m_partes((qsizetype(registros.size()) + RegistrosPorParte - 1) / RegistrosPorParte),
      m_feitas(std::make_unique<std::atomic<bool>[]>(size_t(m_partes))),
      m_linhas(size_t(m_partes)) {
    if (m_partes > 1)
        m_ajudante = std::thread([this] {
            qsizetype parte;
            while (pegaParte(parte))
                fazParte(parte);
        });
}

ProducaoDeRegistros::~ProducaoDeRegistros() {
    m_proximaParte = m_partes; // what has not begun is not made
    if (m_ajudante.joinable())
        m_ajudante.join();
}

bool ProducaoDeRegistros::pegaParte(qsizetype& parte) {
    parte = m_proximaParte.fetch_add(1);
    return parte < m_partes;
}

void ProducaoDeRegistros::fazParte(qsizetype parte) {
    Corrente<DadosDebito> debito;
    Corrente<DadosQuota> quota;
    QString conteudo;
    const qsizetype inicio = parte * RegistrosPorParte;
    const qsizetype fim = qMin(qsizetype(m_registros.size()), inicio + RegistrosPorParte);
    qsizetype espaco = 0;
    for (qsizetype i = inicio; i < fim; ++i)
        espaco += m_registros[size_t(i)].ficha->tamanhoRegistro;
    QByteArray linhas;
    linhas.reserve(espaco);
    for (qsizetype i = inicio; i < fim; ++i)
        Faz(m_registros[size_t(i)], m_declaracao, debito, quota, conteudo, linhas);
    {
        const std::lock_guard trava(m_guarda);
        m_linhas[size_t(parte)] = std::move(linhas);
        m_feitas[size_t(parte)] = true;
    }
    m_feita.notify_all();
}

void ProducaoDeRegistros::espera(qsizetype i) {
    const qsizetype parte = i / RegistrosPorParte;
    // A part skipped by a jump of the writing may still be in the making: it goes at the end.
    for (; m_soltas < parte; ++m_soltas)
        if (m_feitas[size_t(m_soltas)])
            m_linhas[size_t(m_soltas)] = QByteArray();
    while (!m_feitas[size_t(parte)]) {
        qsizetype outra;
        if (pegaParte(outra)) {
            fazParte(outra);
            continue;
        }
        std::unique_lock trava(m_guarda);
        m_feita.wait(trava, [&] { return m_feitas[size_t(parte)].load(); });
    }
}

QByteArrayView ProducaoDeRegistros::linha(qsizetype i) const {
    const RegistroPreparado& registro = m_registros[size_t(i)];
    return QByteArrayView(m_linhas[size_t(i / RegistrosPorParte)].constData() + registro.inicio,
                          registro.tamanho);
}
