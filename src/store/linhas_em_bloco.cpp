#include "store/linhas_em_bloco.h"

#include <bit>

int LinhasEmBloco::indice(QStringView coluna) const {
    return PosicaoDaColuna(*m_nomes, coluna);
}

QVariant LinhasEmBloco::valor(qsizetype linha, int coluna) const {
    const Celula* c = celula(linha, coluna);
    if (!c)
        return QVariant();
    switch (c->tipo) {
    case Tipo::Nulo:
        return QVariant(QMetaType::fromType<QString>());
    case Tipo::Inteiro:
        return QVariant(qlonglong(c->numero));
    case Tipo::Real:
        return QVariant(std::bit_cast<double>(c->numero));
    case Tipo::Texto:
        return QVariant(QString(m_textos.data() + c->numero, c->tamanho));
    case Tipo::Bytes:
        // An empty blob reads as a null array, as the connection gives it.
        return QVariant(c->tamanho == 0 ? QByteArray() : m_bytes.mid(c->numero, c->tamanho));
    }
    return QVariant();
}

void LinhasEmBloco::acrescenta(const ComandoDireto& comando, int coluna) {
    Celula& c = m_celulas.emplace_back();
    c.tipo = comando.tipo(coluna);
    switch (c.tipo) {
    case Tipo::Nulo:
        return;
    case Tipo::Inteiro:
        c.numero = comando.inteiro(coluna);
        return;
    case Tipo::Real:
        c.numero = std::bit_cast<qint64>(comando.real(coluna));
        return;
    case Tipo::Bytes: {
        const QByteArrayView bytes = comando.bytes(coluna);
        c.numero = m_bytes.size();
        c.tamanho = qint32(bytes.size());
        m_bytes.append(bytes);
        return;
    }
    case Tipo::Texto:
        break;
    }
    const QByteArrayView utf8 = comando.bytes(coluna);
    c.numero = qint64(m_textos.size());
    // Plain characters, by far the most, widen one for one; anything else is decoded.
    bool simples = true;
    for (const char b : utf8)
        simples &= (static_cast<unsigned char>(b) < 0x80);
    if (simples) {
        m_textos.resize(m_textos.size() + size_t(utf8.size()));
        QChar* destino = m_textos.data() + c.numero;
        for (const char b : utf8)
            *destino++ = QChar(char16_t(b));
        c.tamanho = qint32(utf8.size());
        return;
    }
    const QString texto = QString::fromUtf8(utf8);
    m_textos.insert(m_textos.end(), texto.cbegin(), texto.cend());
    c.tamanho = qint32(texto.size());
}

std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, QSqlError* erro) {
    ComandoDireto comando(consulta);
    LinhasEmBloco bloco;
    const int colunas = comando.falhou() ? 0 : comando.colunas();
    for (int i = 0; i < colunas; ++i)
        bloco.m_nomes->append(comando.nomeColuna(i));
    while (comando.proximo())
        for (int i = 0; i < colunas; ++i)
            bloco.acrescenta(comando, i);
    if (comando.falhou()) {
        if (erro)
            *erro = comando.erro();
        return std::nullopt;
    }
    return bloco;
}

LinhasPorDono::LinhasPorDono(LinhasEmBloco linhas, QStringView colunaDono)
    : m_linhas(std::move(linhas)) {
    const int coluna = m_linhas.indice(colunaDono);
    if (coluna < 0)
        return;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_porDono[m_linhas.tipo(i, coluna) == LinhasEmBloco::Tipo::Inteiro
                      ? int(m_linhas.inteiro(i, coluna))
                      : m_linhas.valor(i, coluna).toInt()]
            .append(i);
}

LinhasPorDono::DoDono LinhasPorDono::doDono(int dono) const {
    const auto achadas = m_porDono.constFind(dono);
    return DoDono(&m_linhas, achadas == m_porDono.constEnd() ? nullptr : &*achadas);
}
