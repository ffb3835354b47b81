#include "validation/regras_gravacao.h"

#include "store/campos_leiaute.h"
#include "store/caracteres_zev.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/corpos_registros.h"
#include "store/dicionario.h"
#include "store/linhas_em_bloco.h"
#include "store/linhas_leiaute.h"
#include "validation/contexto_verificacao.h"
#include "validation/verificacao.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <future>
#include <vector>

namespace {

const QString CaractereRecusado = QStringLiteral("002900");
const QString TamanhoExcedido = QStringLiteral("002905");

// The sheets whose records come from table rows, and the rows of each.
const QStringList FichasDoDebito = {QStringLiteral("11"), QStringLiteral("12"),
                                    QStringLiteral("13"), QStringLiteral("14"),
                                    QStringLiteral("15"), QStringLiteral("16")};
const QStringList FichasDaQuota = {QStringLiteral("31"), QStringLiteral("32"),
                                   QStringLiteral("33")};
const QStringList FichaDasQuotas = {QStringLiteral("30")};

// The columns the writer writes outside the dictionary's fields: the record keys, the
// header, the initial-data record and the receipt block.  Their stored text is measured
// against the column's declared width and the file's characters.
const QSet<QString>& ColunasEscritasForaDosCampos() {
    static const QSet<QString> colunas = [] {
        QSet<QString> nomes;
        for (const char* nome :
             {"Nu_CNPJ", "In_sofg", "In_Situacao_Especial", "Da_Evento", "Da_Periodo_Inicial",
              "Da_Periodo_Final", "No_Nome_Empresarial", "Co_UF_Logradouro",
              "In_Forma_Tributacao_T1", "In_Forma_Tributacao_T2", "In_Qualificacao",
              "In_Importacao", "Nu_Retificada", "No_Representante", "Nu_CPF_Representante",
              "Nu_DDD_Telefone_Representante", "Nu_Telefone_Representante",
              "Nu_Ramal_Representante", "Nu_DDD_Fax_Representante", "Nu_Fax_Representante",
              "No_Email_Representante", "In_Grupo_Tributo", "Co_Receita", "In_Periodicidade",
              "In_Ano_Apuracao", "In_Mes_Apuracao", "In_Dia_Apuracao", "Nu_CNPJ_Estabelecimento",
              "Nu_CNPJ_Incorporacao", "Nu_Quota"})
            nomes.insert(QString::fromLatin1(nome).toLower());
        return nomes;
    }();
    return colunas;
}

// How a refused character is named to the user: itself when it can be seen, else its code.
QString NomeCaractere(QChar c) {
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("o caractere \"%1\"").arg(c);
    return QStringLiteral("o caractere de código %1").arg(c.unicode());
}

using LinhaLida = LinhasEmBloco::Linha;

// The declared width of each text column of a table ("VARCHAR(60)"), by column name.
QHash<QString, int> LargurasDeclaradas(const QString& tabela) {
    static const QRegularExpression varchar(QStringLiteral(R"(^\s*VARCHAR\s*\(\s*(\d+)\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QHash<QString, int> larguras;
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT name, type FROM pragma_table_info(:tabela)"), {}}
                                     .vincula(QStringLiteral(":tabela"), tabela));
    while (consulta.next()) {
        const QRegularExpressionMatch m = varchar.match(consulta.value(1).toString());
        if (m.hasMatch())
            larguras.insert(consulta.value(0).toString().toLower(), m.captured(1).toInt());
        else if (consulta.value(1).toString().contains(QLatin1String("TEXT"), Qt::CaseInsensitive))
            larguras.insert(consulta.value(0).toString().toLower(), -1);
    }
    return larguras;
}

// One finding of the measuring, kept until the run's other families have written theirs.
struct AchadoGravacao {
    QString ficha;
    const DebitoVerificado* debito;
    QString codigo;
    QStringList valores;
};

} // namespace

QStringList TabelasDaMedicao() {
    const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
    if (!fichas)
        return {};
    QStringList tabelas;
    for (const QStringList& fichasDaVez : {FichasDoDebito, FichasDaQuota, FichaDasQuotas})
        for (const QString& numero : fichasDaVez)
            for (const FichaDicionario& ficha : *fichas)
                if (ficha.numero == numero)
                    tabelas.append(ficha.tabela);
    return tabelas;
}

ConsultaSQL DebitosDaMedicao(int idDeclaracao) {
    return MontaSQLFicha(QStringLiteral("DEBITO"), idDeclaracao, QStringLiteral("1"), QStringLiteral("VP"));
}

// The measuring in two halves: what reads the database (the dictionary, the declared widths,
// the rows) runs on the run's thread first; the measuring itself only reads what that left
// and keeps its findings, so it can run beside the other families.
class VerificacaoGravacao {
public:
    explicit VerificacaoGravacao(ContextoVerificacao& contexto) : m_contexto(contexto) {
        for (const DebitoVerificado& debito : contexto.debitos())
            m_debitos.insert(debito.id, &debito);
    }

    // Reads everything the measuring needs.  False when there is nothing to measure.
    bool prepara() {
        const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
        if (!fichas)
            return false;
        for (const FichaDicionario& ficha : *fichas)
            m_fichas.insert(ficha.numero, ficha);

        const int id = m_contexto.declaracao().id;
        // The three registration sheets read the declaration's row and its representative's:
        // each column is measured once.
        QSet<QString> vistas;
        for (const char* numero : {"01", "02", "03"}) {
            const QString ficha = QString::fromLatin1(numero);
            if (!m_fichas.contains(ficha))
                continue;
            std::optional<LinhasEmBloco> linhas =
                LeEmBloco(MontaSQLFicha(m_fichas.value(ficha).tabela, id));
            if (linhas && !linhas->isEmpty()) {
                m_cadastro.append({ficha, std::move(*linhas), {}});
                m_cadastro.last().plano = montaPlano(ficha, m_cadastro.last().linhas, vistas, false);
            }
        }

        m_linhasDebitos = m_contexto.linhasDaDeclaracao().bloco(DebitosDaMedicao(id));
        if (!m_linhasDebitos)
            return !m_cadastro.isEmpty();
        // Each table of credits and quotas is read once for the run; its rows are taken debt
        // by debt (and quota by quota), in the order of the debts.
        m_corpos = m_contexto.linhasDaDeclaracao().corpos();
        m_debito = {QStringLiteral("10"), nullptr, planoDaFicha(QStringLiteral("10"), *m_linhasDebitos),
                    corposDe(QStringLiteral("10"), *m_linhasDebitos)};
        m_doDebito = tabelasDasFichas(FichasDoDebito);
        m_daQuota = tabelasDasFichas(FichasDaQuota);
        m_quotas = tabelasDasFichas(FichaDasQuotas).value(0);
        m_colunaDebito = m_linhasDebitos->indice(QStringLiteral("id_debito"));
        m_colunaQuota =
            m_quotas.linhas ? m_quotas.linhas->linhas().indice(QStringLiteral("id_quota")) : -1;
        const qsizetype porParte = qMax<qsizetype>(1, DebitosPorParteDaVerificacao());
        for (qsizetype inicio = 0; inicio < m_linhasDebitos->size(); inicio += porParte)
            m_partes.push_back({inicio, qMin(inicio + porParte, m_linhasDebitos->size()), {}});
        return true;
    }

    // Measures the registration sheets, then the debts part by part, as long as parts are
    // left; touches neither the database nor the run's context.
    void mede() {
        for (const Cadastro& cadastro : std::as_const(m_cadastro))
            mede(m_medidaCadastro, cadastro.ficha, cadastro.linhas.linha(0), nullptr, cadastro.plano,
                 nullptr);
        while (medeUmaParte()) {
        }
    }

    // Measures the debts of the next part nobody has begun; false when there is none.  Any
    // thread may help: each part keeps its own findings.
    bool medeUmaParte() {
        const size_t indice = m_proximaParte.fetch_add(1);
        if (indice >= m_partes.size())
            return false;
        ParteDosDebitos& parte = m_partes[indice];
        Medida& medida = parte.medida;
        if (m_corpos)
            medida.paginas = &m_corpos->novasPaginas();
        const LinhasEmBloco& debitos = *m_linhasDebitos;
        for (qsizetype d = parte.inicio; d < parte.fim; ++d) {
            const LinhaLida linha = debitos.linha(d);
            const int idDebito = linha.value(m_colunaDebito).toInt();
            const DebitoVerificado* debito = m_debitos.value(idDebito);
            mede(medida, m_debito.ficha, linha, debito, m_debito.plano, m_debito.corpos);
            for (const TabelaDaFicha& tabela : std::as_const(m_doDebito))
                for (const LinhaLida credito : tabela.linhas->doDono(idDebito))
                    mede(medida, tabela.ficha, credito, debito, tabela.plano, tabela.corpos);
            if (!m_quotas.linhas)
                continue;
            for (const LinhaLida quota : m_quotas.linhas->doDono(idDebito)) {
                mede(medida, m_quotas.ficha, quota, debito, m_quotas.plano, m_quotas.corpos);
                const int idQuota = quota.value(m_colunaQuota).toInt();
                for (const TabelaDaFicha& tabela : std::as_const(m_daQuota))
                    for (const LinhaLida credito : tabela.linhas->doDono(idQuota))
                        mede(medida, tabela.ficha, credito, debito, tabela.plano, tabela.corpos);
            }
        }
        return true;
    }

    // Writes the findings, in the order they were found: the registration's, then the
    // debts' part by part.
    void publica() {
        publica(m_medidaCadastro.achados);
        for (ParteDosDebitos& parte : m_partes)
            publica(parte.medida.achados);
    }

private:
    // Where the measuring of some rows keeps its findings, its buffer and the fields it keeps.
    struct Medida {
        std::vector<AchadoGravacao> achados;
        QString texto; // the fields of the row being measured, kept from row to row
        CorposDosRegistros::Paginas* paginas = nullptr;
    };
    // Some debts, in the order of the read, measured together.
    struct ParteDosDebitos {
        qsizetype inicio;
        qsizetype fim;
        Medida medida;
    };

    void publica(std::vector<AchadoGravacao>& achados) {
        for (const AchadoGravacao& achado : std::as_const(achados)) {
            DestinoPendencia destino;
            destino.pasta = m_fichas.value(achado.ficha).numeroPasta;
            destino.ficha = achado.ficha;
            destino.grupo = QStringLiteral("00");
            if (const DebitoVerificado* debito = achado.debito) {
                destino.grupo = debito->grupo;
                destino.receita = debito->receita;
                destino.periodo = debito->noPa;
                destino.identificador = debito->identificador();
                destino.formato = FormatoDebito;
            }
            m_contexto.GravaPendencia(destino, achado.codigo, achado.valores);
        }
        achados.clear();
    }

    // What to measure in a sheet's rows, worked out from the columns of its table: the fields
    // the writer builds, then the row's other columns that it writes, with their declared
    // widths.  A plan that keeps the records' fields holds every field of the record, the
    // ones measured by another sheet of the same row or not from a column too.
    struct Plano {
        struct Campo {
            int coluna;
            const LinhaLeiaute* linha;
            QString nomeDaColuna; // for the formats that read it; empty for the others
            bool medido;
        };
        struct Coluna {
            int coluna;
            int largura; // -1 for a text without a declared width
        };
        QList<Campo> campos;
        QList<Coluna> colunas;
        bool guardaCorpo = false;
    };

    struct Cadastro {
        QString ficha;
        LinhasEmBloco linhas;
        Plano plano;
    };

    // A sheet, the rows of its table that belong to the declaration, by debt (or quota), from
    // the run's one read of the table, and what to measure in them.  The columns are the
    // table's own, in its order, as the dictionary counts them.
    struct TabelaDaFicha {
        QString ficha;
        const LinhasPorDono* linhas = nullptr;
        Plano plano;
        // Where the records' fields are kept for the write, when they are.
        CorposDosRegistros::DaFicha* corpos = nullptr;
    };
    QList<TabelaDaFicha> tabelasDasFichas(const QStringList& fichas) {
        QList<TabelaDaFicha> tabelas;
        for (const QString& ficha : fichas)
            if (const auto achada = m_fichas.constFind(ficha); achada != m_fichas.constEnd()) {
                const LinhasPorDono& linhas = m_contexto.linhasDaTabela(achada->tabela);
                tabelas.append({ficha, &linhas, planoDaFicha(ficha, linhas.linhas()),
                                corposDe(ficha, linhas.linhas())});
            }
        return tabelas;
    }

    // The rows of the credit and quota sheets all have their table's columns: one plan each.
    Plano planoDaFicha(const QString& ficha, const LinhasEmBloco& linhas) {
        QSet<QString> vistas;
        return montaPlano(ficha, linhas, vistas, m_corpos != nullptr);
    }

    CorposDosRegistros::DaFicha* corposDe(const QString& ficha, const LinhasEmBloco& linhas) {
        return m_corpos ? &m_corpos->daFicha(ficha, linhas) : nullptr;
    }

    const QList<LinhaLeiaute>& leiaute(const QString& ficha) {
        auto lido = m_leiautes.find(ficha);
        if (lido == m_leiautes.end())
            lido = m_leiautes.insert(ficha, SQLDicFichasDicLinhas(ficha).value_or(QList<LinhaLeiaute>()));
        return *lido;
    }

    const QHash<QString, int>& larguras(const QString& tabela) {
        auto lidas = m_larguras.find(tabela);
        if (lidas == m_larguras.end())
            lidas = m_larguras.insert(tabela, LargurasDeclaradas(tabela));
        return *lidas;
    }


    // vistas holds the columns already measured by another sheet of the same row.  The
    // records' fields can be kept only when the writer knows every field's format.
    Plano montaPlano(const QString& ficha, const LinhasEmBloco& linhas, QSet<QString>& vistas,
                     bool guardaCorpo) {
        const QStringList& nomes = linhas.nomes();
        Plano plano;
        plano.guardaCorpo = guardaCorpo;
        for (const CampoLeiaute& campo : CamposDaFicha(ficha, leiaute(ficha))) {
            bool conhecido = true;
            TextoDoCampo(campo.linha->formato[0], campo.linha->tamanho, QVariant(), QString(),
                         &conhecido);
            if (!conhecido) {
                plano.guardaCorpo = false;
                continue;
            }
            const bool medido =
                campo.coluna >= 0 && !vistas.contains(nomes.value(campo.coluna).toLower());
            if (medido)
                vistas.insert(nomes.value(campo.coluna).toLower());
            plano.campos.append({campo.coluna, campo.linha,
                                 campo.coluna >= 0 && FormatoUsaNomeDaColuna(campo.linha->formato[0])
                                     ? nomes.value(campo.coluna)
                                     : QString(),
                                 medido});
        }
        if (!plano.guardaCorpo)
            plano.campos.removeIf([](const Plano::Campo& campo) { return !campo.medido; });
        const QString tabela = m_fichas.value(ficha).tabela;
        const QHash<QString, int>& declaradas = larguras(tabela);
        const QHash<QString, int>& representante =
            ficha == QLatin1String("01") || ficha == QLatin1String("02")
                ? larguras(QStringLiteral("REPRESENTANTE_RESPONSAVEL"))
                : declaradas;
        for (int coluna = 0; coluna < nomes.size(); ++coluna) {
            const QString nome = nomes.at(coluna).toLower();
            if (vistas.contains(nome) || !ColunasEscritasForaDosCampos().contains(nome))
                continue;
            vistas.insert(nome);
            const int largura = declaradas.value(nome, representante.value(nome, 0));
            if (largura != 0) // 0: not a text column
                plano.colunas.append({coluna, largura});
        }
        return plano;
    }

    // The fields are made one after the other, as the writer makes them after the record's
    // key; they are kept for the write when the plan says so and corpos is given.
    void mede(Medida& medida, const QString& ficha, const LinhaLida& linha,
              const DebitoVerificado* debito, const Plano& plano, CorposDosRegistros::DaFicha* corpos) {
        const auto acha = [&](const QString& codigo, QStringList valores) {
            medida.achados.push_back({ficha, debito, codigo, std::move(valores)});
        };
        QString& campos = medida.texto;
        campos.resize(0);
        for (const Plano::Campo& campo : plano.campos) {
            const LinhaLeiaute& l = *campo.linha;
            const qsizetype inicio = campos.size();
            AcrescentaTextoDoCampo(campos, l.formato[0], l.tamanho, ValorDoCampo(linha, campo.coluna),
                                   campo.nomeDaColuna);
            if (!campo.medido)
                continue;
            const QStringView texto = QStringView(campos).sliced(inicio);
            QChar recusado;
            if (!TextoGravavel(texto, &recusado))
                acha(CaractereRecusado, {l.descricao.trimmed(), NomeCaractere(recusado)});
            else if (texto.size() != l.tamanho)
                acha(TamanhoExcedido, {l.descricao.trimmed(), QString::number(texto.size()),
                                       QString::number(l.tamanho)});
        }
        if (corpos && medida.paginas && plano.guardaCorpo)
            corpos->guarda(linha.indice(), medida.paginas->guarda(campos));
        for (const Plano::Coluna& coluna : plano.colunas) {
            if (linha.isNull(coluna.coluna))
                continue;
            const QString texto = linha.value(coluna.coluna).toString().trimmed();
            QChar recusado;
            if (!TextoGravavel(texto, &recusado))
                acha(CaractereRecusado, {linha.fieldName(coluna.coluna), NomeCaractere(recusado)});
            else if (coluna.largura > 0 && texto.size() > coluna.largura)
                acha(TamanhoExcedido, {linha.fieldName(coluna.coluna), QString::number(texto.size()),
                                       QString::number(coluna.largura)});
        }
    }

    ContextoVerificacao& m_contexto;
    QHash<int, const DebitoVerificado*> m_debitos;
    QHash<QString, FichaDicionario> m_fichas;
    QHash<QString, QList<LinhaLeiaute>> m_leiautes;
    QHash<QString, QHash<QString, int>> m_larguras;
    QList<Cadastro> m_cadastro;
    CorposDosRegistros* m_corpos = nullptr;
    const LinhasEmBloco* m_linhasDebitos = nullptr;
    TabelaDaFicha m_debito;
    QList<TabelaDaFicha> m_doDebito;
    QList<TabelaDaFicha> m_daQuota;
    TabelaDaFicha m_quotas;
    int m_colunaDebito = -1;
    int m_colunaQuota = -1;
    Medida m_medidaCadastro;
    std::vector<ParteDosDebitos> m_partes;
    std::atomic<size_t> m_proximaParte{0};
};

GravacaoEmVerificacao::GravacaoEmVerificacao(ContextoVerificacao& contexto)
    : m_verificacao(std::make_unique<VerificacaoGravacao>(contexto)) {
    if (m_verificacao->prepara())
        m_medicao = std::async(std::launch::async, [this] { m_verificacao->mede(); });
}

GravacaoEmVerificacao::~GravacaoEmVerificacao() {
    if (m_medicao.valid())
        m_medicao.wait();
}

void GravacaoEmVerificacao::conclui() {
    if (!m_medicao.valid())
        return;
    // This thread has done its share of the run: it helps with the parts left.
    while (m_verificacao->medeUmaParte()) {
    }
    m_medicao.get();
    m_verificacao->publica();
}
