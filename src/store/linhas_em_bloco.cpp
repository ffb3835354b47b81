#include "store/linhas_em_bloco.h"

#include "store/comando_direto.h"

namespace {

const QVariant Invalido;

} // namespace

int LinhasEmBloco::indice(QStringView coluna) const {
    return PosicaoDaColuna(*m_nomes, coluna);
}

const QVariant& LinhasEmBloco::valor(qsizetype linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas() || linha < 0 || linha >= size())
        return Invalido;
    return m_valores[linha * colunas() + coluna];
}

std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, QSqlError* erro) {
    ComandoDireto comando(consulta);
    LinhasEmBloco bloco;
    const int colunas = comando.falhou() ? 0 : comando.colunas();
    for (int i = 0; i < colunas; ++i)
        bloco.m_nomes->append(comando.nomeColuna(i));
    while (comando.proximo())
        for (int i = 0; i < colunas; ++i)
            bloco.m_valores.append(comando.valor(i));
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
        m_porDono[m_linhas.valor(i, coluna).toInt()].append(i);
}

LinhasPorDono::DoDono LinhasPorDono::doDono(int dono) const {
    const auto achadas = m_porDono.constFind(dono);
    return DoDono(&m_linhas, achadas == m_porDono.constEnd() ? nullptr : &*achadas);
}
