#include "import/leitura_declaracao.h"

#include "base/apresentador.h"
#include "base/formatacao.h"
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/descricao_declaracao.h"
#include "import/arquivo_importacao.h"
#include "import/auxiliares_importacao.h"
#include "import/critica_chave.h"
#include "import/critica_header.h"
#include "import/critica_r01.h"
#include "import/critica_sequencia.h"
#include "import/criticas_cruzadas.h"
#include "import/erros_importacao.h"
#include "import/estado_importacao.h"
#include "import/importa_registro.h"
#include "import/linha_alvo.h"
#include "import/totalizacao_importacao.h"
#include "store/banco.h"
#include "store/caracteres_zev.h"
#include "store/comando_direto.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/erros_banco.h"
#include "store/limpeza.h"
#include "store/linhas_em_bloco.h"
#include "store/records.h"
#include "validation/condicoes_credito.h"
#include "validation/periodos.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <vector>

namespace {

constexpr int CaixaCritica = Botoes::OK + Botoes::Critico;
const QString LocalR01 = QStringLiteral("Importação - (LerR01)");
// Sheets with records of their own (their type is "R" and the number).
const QLatin1String FichasImportadas("02 03 10 11 12 13 14 15 16 30 31 32 33");
// A sequential device is read into memory first; beyond this size it is refused.
constexpr qint64 TamanhoMaximoEmMemoria = 256LL * 1024 * 1024;

// The import of one file.  Reading, checking and storing happen inside one transaction, so a
// refused or interrupted file leaves the database as it was.
class LeituraDeclaracao {
public:
    LeituraDeclaracao(QIODevice* arquivo, ObservadorImportacao* observador)
        : m_arquivo(arquivo), m_leitor(arquivo), m_observador(observador),
          m_leitura(dynamic_cast<ObservadorLeitura*>(observador)) {}

    ResultadoImportacao executa();

private:
    enum class Fim { Sucesso, Falha, Quieto };

    Fim le();
    Fim termina(bool sucesso);

    void lerHeader(const QString& linha);
    void lerR01(const QString& linha);
    void lerR02R03(const QString& linha, int sheet);
    void lerRegistroFicha(const QString& linha, int sheet);

    bool obtemRegistro(const QString& linha, int sheet);
    bool carregaLeiaute(int sheet);
    void guardaChave(const QString& linha, int sheet);
    bool gravaChaves(QSqlError* erro);
    bool duplicado(const QString& chave);
    // A reference table's column for a code (trimmed), read once per import: the tables do
    // not change while it runs.
    QString referencia(const QString& tabela, const QString& coluna, const QString& colunaCodigo,
                       const QString& codigo);

    bool iniciaTransacao();
    void desfaz();
    bool erroBanco(const QSqlError& erro);
    bool erroBanco(const QString& descricao);
    bool falhaSistema(int numeroErro, const QString& descricao, const QString& mensagem);

    void recarregaDeclaracao(int id);
    void mostraIdentificacaoHeader();
    void mostraIdentificacaoDeclaracao();
    void progresso(int registro);

    QIODevice* m_arquivo;
    LeitorImportacao m_leitor;
    ObservadorImportacao* m_observador;
    ObservadorLeitura* m_leitura;
    EstadoImportacao m_estado;
    QHash<int, QList<LinhaLeiaute>> m_leiautes;
    // The keys of the records stored by this import, which emptied Chaves_TXT when it began:
    // duplicates are found here instead of by a query per record.
    QSet<QString> m_chavesGravadas;
    // Every record's key, in order, for Chaves_TXT: written together when the declaration is
    // complete, in the import's one transaction, instead of a statement per record.
    struct ChaveGuardada {
        QString chave;
        int idDeclaracao;
    };
    std::vector<ChaveGuardada> m_chavesAGravar;
    QHash<QString, QString> m_referencias;
    bool m_transacao = false;
    bool m_fimArquivo = false;
    bool m_erroLeitura = false;
    bool m_falhaSistema = false; // stopped by the disk or the database, not by the file
    bool m_paradaNoHeader = false;
    bool m_trailler = false;
    QString m_tipoSeguinte;
};

QString TipoDaLinha(const QString& linha) {
    if (linha.startsWith(QLatin1String("T9")))
        return QStringLiteral("T9 ");
    return linha.left(3);
}

bool EHeader(const QString& tipo) {
    return tipo == QLatin1String("BRA");
}

QString ChaveDoRegistro(const QString& linha, int sheet) {
    if (sheet == 2 || sheet == 3)
        return linha.left(31) + QString(39, QLatin1Char('0'));
    // Position 70 of a debt record is not part of the debt's identity: every debt read
    // becomes a debt of the declared period whatever it holds.
    if (sheet == 10)
        return linha.left(69) + QLatin1Char('0');
    return linha.left(70).trimmed();
}

// Loads a current record from the row of a key, when the row is there.
template <typename Registro>
void CarregaDaLinha(Registro& registro, const QString& texto, int id) {
    const std::optional<LinhasEmBloco> linhas =
        LeEmBloco(ConsultaSQL{texto, {}}.vincula(QStringLiteral(":id"), id));
    if (linhas && !linhas->isEmpty())
        registro.carrega(linhas->linha(0));
}

// A statement that changes rows, kept prepared: the import runs the same few per record.
bool Comando(const QString& texto, std::initializer_list<std::pair<const char*, QVariant>> valores,
             QSqlError* erro = nullptr) {
    ConsultaSQL comando{texto, {}};
    for (const auto& [nome, valor] : valores)
        comando.vincula(QLatin1String(nome), valor);
    return ExecutaDireto(comando, erro);
}

// The sheets whose records may appear only once in a file.
bool ChecaDuplicado(int sheet) {
    return sheet == 2 || sheet == 3 || sheet == 10 || sheet == 15 || sheet == 30;
}

// The "R01" of an older file ("120") in the current arrangement.
QString ConverteR01Versao120(const QString& linha) {
    const QString r = linha.leftJustified(68, QLatin1Char(' '));
    return r.left(53) + r.mid(53, 3) + QLatin1Char('0') + r.mid(56, 1) + r.mid(57, 1) +
           r.mid(58, 6) + r.mid(64, 1) + QLatin1Char('0') + r.mid(66, 2);
}

} // namespace

void LeituraDeclaracao::progresso(int registro) {
    if (m_observador)
        m_observador->progresso(registro, m_estado.total);
}

bool LeituraDeclaracao::iniciaTransacao() {
    if (m_transacao)
        return true;
    m_transacao = Banco().transaction();
    if (!m_transacao)
        return erroBanco(Banco().lastError());
    return true;
}

void LeituraDeclaracao::desfaz() {
    if (m_transacao)
        Banco().rollback();
    m_transacao = false;
}

// A database error inside the import: the shared error dialog with its cause (a full disk
// reads as one), then a quiet end.  The file is not to blame.
bool LeituraDeclaracao::erroBanco(const QSqlError& erro) {
    return falhaSistema(NumeroErroBanco(erro), erro.text(), DescricaoErroBanco(erro));
}

bool LeituraDeclaracao::erroBanco(const QString& descricao) {
    return falhaSistema(3000, descricao, descricao);
}

bool LeituraDeclaracao::falhaSistema(int numeroErro, const QString& descricao,
                                     const QString& mensagem) {
    TrataErro(numeroErro, descricao);
    m_falhaSistema = true;
    m_estado.mensagem = mensagem;
    m_estado.parada = true;
    m_estado.statusRegistro = false;
    return false;
}

void LeituraDeclaracao::recarregaDeclaracao(int id) {
    RegDeclaracao().limpa();
    CarregaDaLinha(RegDeclaracao(), QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"), id);
}

void LeituraDeclaracao::mostraIdentificacaoHeader() {
    if (!m_leitura)
        return;
    const QString& h = m_estado.header;
    IdentificacaoImportada dados;
    dados.nome = Trecho(h, 40, 60).trimmed();
    dados.cnpj = AplicaMascara(Trecho(h, 22, 14), MascaraCNPJ);
    const QString semestreAno = Trecho(h, 115, 6);
    if (SoDigitos(semestreAno))
        dados.tributacao = semestreAno.right(2) + QStringLiteral("/ ") + semestreAno.left(4);
    const QString retificadora = Trecho(h, 21, 1);
    dados.tipo = retificadora == u"1"   ? QStringLiteral("Retificadora")
                 : retificadora == u"0" ? QStringLiteral("Original")
                                        : QString();
    dados.situacao = NomeSituacao(QString::number(ValorNumerico(Trecho(h, 113, 2))));
    const QString evento = Trecho(h, 148, 8);
    if (evento != u"00000000")
        dados.dataEvento = AplicaMascara(evento, MascaraData);
    m_leitura->identificacao(dados);
}

void LeituraDeclaracao::mostraIdentificacaoDeclaracao() {
    if (!m_leitura)
        return;
    const DadosDeclaracao& d = *RegDeclaracao();
    IdentificacaoImportada dados;
    dados.nome = d.nomeEmpresarial.aparado();
    dados.cnpj = AplicaMascara(d.cnpj.aparado(), MascaraCNPJ);
    dados.tributacao = FormataSemestreAno(d.semestreAno.aparado());
    dados.tipo = d.retificadora ? QStringLiteral("Retificadora") : QStringLiteral("Original");
    dados.situacao = NomeSituacao(d.situacaoEspecial.aparado());
    if (d.dataEvento.aparado() != u"00000000")
        dados.dataEvento = InverteData(d.dataEvento.aparado(), 1);
    if (!dados.dataEvento.isEmpty())
        dados.dataEvento = AplicaMascara(dados.dataEvento, MascaraData);
    m_leitura->identificacao(dados);
}

void LeituraDeclaracao::lerHeader(const QString& linha) {
    m_estado.tipoRegistro = QStringLiteral("BRAXS");
    const QString versao = linha.mid(36, 3);
    if ((versao == u"120" && linha.size() != 248) || (versao == u"140" && linha.size() != 374)) {
        m_estado.mensagem = QStringLiteral("Header - ") + MensagemTexto(QStringLiteral("990050"));
        MostraTexto(m_estado.mensagem, CaixaCritica);
        m_estado.descarte = true;
        m_estado.headerRejeitado = true;
        m_estado.statusRegistro = false;
        return;
    }
    if (m_estado.registro != 1) {
        MostraMensagemImportacao(m_estado, QStringLiteral("900005"), CaixaCritica);
        m_estado.descarte = true;
        m_estado.statusRegistro = false;
        return;
    }
    m_estado.header = linha.leftJustified(374, QLatin1Char(' '));
    m_estado.versao = versao;
    m_estado.r01 = QStringLiteral("R01") + QString(14, QLatin1Char(' ')) +
                   QString(6, QLatin1Char(' ')) + QStringLiteral("9");
    m_estado.sequencia.append(CodigoHeaderSequencia);
    ++m_estado.qtdHeader;
    m_estado.headerLido = true;
    if (!Critica_Header(m_estado)) {
        m_estado.statusRegistro = false;
        return;
    }
    mostraIdentificacaoHeader();
}

void LeituraDeclaracao::lerR01(const QString& linha) {
    m_estado.tipoRegistro = QStringLiteral("R01");
    m_estado.r01 = m_estado.versao == u"120" ? ConverteR01Versao120(linha)
                                             : linha.left(69).leftJustified(69, QLatin1Char(' '));
    if (!carregaLeiaute(1) || !iniciaTransacao())
        return;

    // The temporary row lets the checks see the declaration as the file names it.
    const QString& r = m_estado.r01;
    LinhaAlvo temporaria(QStringLiteral("DECLARACAO"));
    temporaria.define(QStringLiteral("Nu_CNPJ"), Trecho(r, 4, 14));
    temporaria.define(QStringLiteral("In_sofg"), Trecho(r, 18, 6));
    temporaria.define(QStringLiteral("In_Situacao_Especial"), Trecho(r, 24, 1));
    temporaria.define(QStringLiteral("Da_Evento"), Trecho(r, 25, 8));
    temporaria.define(QStringLiteral("In_Operacao"), EstadoOperacao::CriadaPorImportacao);
    temporaria.define(QStringLiteral("In_Decla_Excluida"), -1);
    QSqlError erro;
    m_estado.idTemporaria = temporaria.insere(&erro);
    if (m_estado.idTemporaria == 0 ||
        !Comando(QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = id_declaracao "
                                "WHERE id_declaracao = :id"),
                 {{":id", m_estado.idTemporaria}}, &erro)) {
        erroBanco(erro);
        return;
    }
    recarregaDeclaracao(m_estado.idTemporaria);

    const int esperado =
        m_estado.versao == u"120" ? 78 : m_estado.leiaute.constFirst().tamanhoRegistro - 2;
    if (m_estado.versao != u"130" && linha.size() != esperado) {
        m_estado.mensagem =
            QStringLiteral("R01 - ") + MensagemTexto(QStringLiteral("993163"), {LocalR01});
        MostraTexto(m_estado.mensagem, CaixaCritica);
        m_estado.descarte = true;
        return;
    }
    QString texto = linha;
    if (!TestaCaracterValido(texto, 2)) {
        MostraMensagemImportacao(m_estado, QStringLiteral("990376"), CaixaCritica, {LocalR01});
        m_estado.descarte = true;
        return;
    }
    if (m_estado.sequencia != QStringList{CodigoHeaderSequencia}) {
        MostraMensagemImportacao(m_estado, QStringLiteral("900050"), CaixaCritica,
                                 {QStringLiteral("R01")});
        m_estado.descarte = true;
        return;
    }
    m_estado.sequencia.append(QStringLiteral("01"));
    ++m_estado.qtd01;
    if (!R01_Critica_DadosIniciais(m_estado) || !m_estado.statusImportacao) {
        m_estado.descarte = true;
        return;
    }

    if (!Comando(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id AND "
                                "In_Operacao = 3"),
                 {{":id", m_estado.idTemporaria}}, &erro)) {
        erroBanco(erro);
        return;
    }
    m_estado.idTemporaria = 0;

    const QString cnpj = Trecho(r, 4, 14);
    const QString sofg = Trecho(r, 18, 6);
    const QString situacao = Trecho(r, 24, 1);
    const QString evento = Trecho(r, 25, 8);
    ConsultaSQL existente{
        QStringLiteral(
            "SELECT * FROM DECLARACAO WHERE Nu_CNPJ = :cnpj AND In_sofg = :sofg AND "
            "In_Situacao_Especial = :situacao AND Da_Evento = :evento AND In_Operacao = 0 AND "
            "In_Decla_Excluida = 0"),
        {}};
    existente.vincula(QStringLiteral(":cnpj"), cnpj);
    existente.vincula(QStringLiteral(":sofg"), sofg);
    existente.vincula(QStringLiteral(":situacao"), situacao);
    existente.vincula(QStringLiteral(":evento"), evento);
    QSqlQuery resultado = Executa(existente);
    if (resultado.next()) {
        const QSqlRecord antiga = resultado.record();
        const QString descricao =
            DescreveDeclaracao(antiga.value(QStringLiteral("Nu_CNPJ")).toString(),
                               antiga.value(QStringLiteral("No_Nome_Empresarial")).toString(),
                               antiga.value(QStringLiteral("In_sofg")).toString(),
                               antiga.value(QStringLiteral("In_Situacao_Especial")).toString(),
                               antiga.value(QStringLiteral("Da_Evento")).toString(),
                               antiga.value(QStringLiteral("In_Retificadora")).toInt() != 0);
        const int idAntiga = antiga.value(QStringLiteral("id_declaracao")).toInt();
        resultado.finish();
        const std::optional<int> resposta =
            Mensagem(QStringLiteral("900010"), Botoes::SimNao + Botoes::Pergunta, {descricao});
        if (resposta != Resposta::Sim) {
            m_estado.parada = true;
            m_estado.statusRegistro = false;
            return;
        }
        m_estado.idSubstituida = idAntiga;
    }
    resultado.finish();

    auto indicador = [&r](int posicao) { return Trecho(r, posicao, 1) == u"1" ? 1 : 0; };
    LinhaAlvo nova(QStringLiteral("DECLARACAO"));
    nova.define(QStringLiteral("Nu_CNPJ"), cnpj);
    nova.define(QStringLiteral("In_sofg"), sofg);
    nova.define(QStringLiteral("In_Situacao_Especial"), situacao);
    nova.define(QStringLiteral("Da_Evento"), evento);
    nova.define(QStringLiteral("Da_Periodo_Inicial"), Trecho(r, 33, 4));
    nova.define(QStringLiteral("Da_Periodo_Final"), Trecho(r, 37, 4));
    nova.define(QStringLiteral("In_Retificadora"), indicador(41));
    const QString recibo = Trecho(r, 42, 12).trimmed();
    nova.define(QStringLiteral("Nu_Retificada"), SoZeros(recibo) ? QString() : recibo);
    nova.define(QStringLiteral("In_PJ_Inativa"), indicador(54));
    nova.define(QStringLiteral("In_Forma_Tributacao_T1"), Trecho(r, 55, 1));
    nova.define(QStringLiteral("In_Forma_Tributacao_T2"), Trecho(r, 56, 1));
    nova.define(QStringLiteral("In_Qualificacao"), Trecho(r, 57, 2));
    nova.define(QStringLiteral("In_Balanco_Suspensao"), indicador(59));
    for (int mes = 1; mes <= 6; ++mes)
        nova.define(QStringLiteral("In_BS_Mes%1").arg(mes), indicador(59 + mes));
    nova.define(QStringLiteral("In_PJ_SCP"), indicador(66));
    nova.define(QStringLiteral("In_RET"), 0);
    nova.define(QStringLiteral("In_RET_Afetacao"), indicador(68));
    nova.define(QStringLiteral("In_PJ_Obrigada_Ano_Anterior"), indicador(69));
    nova.define(QStringLiteral("In_Importacao"), QStringLiteral("1"));
    nova.define(QStringLiteral("In_Operacao"), EstadoOperacao::CriadaPorRestauracao);
    nova.define(QStringLiteral("In_Decla_Excluida"), m_estado.idSubstituida);
    m_estado.idNova = nova.insere(&erro);
    if (m_estado.idNova == 0) {
        erroBanco(erro);
        return;
    }
    if (m_estado.idSubstituida != 0)
        MarcaDeclaracaoExistente(m_estado.idSubstituida, m_estado.idNova);
    if (!Comando(
            QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao) VALUES (:id)"),
            {{":id", m_estado.idNova}}, &erro)) {
        erroBanco(erro);
        return;
    }
    recarregaDeclaracao(m_estado.idNova);
    mostraIdentificacaoDeclaracao();
}

bool LeituraDeclaracao::carregaLeiaute(int sheet) {
    // The dictionary does not change during an import: each sheet's layout is read once.
    if (const auto lido = m_leiautes.constFind(sheet); lido != m_leiautes.cend()) {
        m_estado.leiaute = *lido;
        return true;
    }
    const QString ficha = QString::number(sheet).rightJustified(2, QLatin1Char('0'));
    QSqlError erro;
    const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(ficha, &erro);
    if (!linhas)
        return erroBanco(erro);
    if (linhas->isEmpty())
        return erroBanco(QStringLiteral("DIC_LINHAS: ficha ") + ficha);
    m_estado.leiaute = *linhas;
    m_leiautes.insert(sheet, *linhas);
    return true;
}

QString LeituraDeclaracao::referencia(const QString& tabela, const QString& coluna,
                                      const QString& colunaCodigo, const QString& codigo) {
    const QString chave = tabela + QLatin1Char('|') + coluna + QLatin1Char('|') + codigo;
    if (const auto lida = m_referencias.constFind(chave); lida != m_referencias.constEnd())
        return *lida;
    ConsultaSQL condicao{colunaCodigo + QStringLiteral(" = :codigo"), {}};
    condicao.vincula(QStringLiteral(":codigo"), codigo);
    const QString valor = ValorColuna(tabela, coluna, condicao, true);
    m_referencias.insert(chave, valor);
    return valor;
}

bool LeituraDeclaracao::duplicado(const QString& chave) {
    return m_chavesGravadas.contains(chave.trimmed());
}

void LeituraDeclaracao::guardaChave(const QString& linha, int sheet) {
    const QString chave = ChaveDoRegistro(linha, sheet).trimmed();
    m_chavesAGravar.push_back({chave, m_estado.idNova});
    if (ChecaDuplicado(sheet))
        m_chavesGravadas.insert(chave);
}

bool LeituraDeclaracao::gravaChaves(QSqlError* erro) {
    // Many rows a statement: the statement's own cost, not the rows', is most of a one-row
    // insert.  The last part has a statement of its own size.
    constexpr size_t PorComando = 256;
    for (size_t inicio = 0; inicio < m_chavesAGravar.size(); inicio += PorComando) {
        const size_t fim = std::min(m_chavesAGravar.size(), inicio + PorComando);
        QString texto = QStringLiteral("INSERT INTO Chaves_TXT (Co_Chave, Id_Declaracao) VALUES ");
        for (size_t i = inicio; i < fim; ++i)
            texto += i == inicio ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
        ConsultaSQL insercao{texto, {}};
        insercao.parametros.reserve(qsizetype(2 * (fim - inicio)));
        for (size_t i = inicio; i < fim; ++i)
            insercao.vincula(m_chavesAGravar[i].chave).vincula(m_chavesAGravar[i].idDeclaracao);
        if (!ExecutaDireto(insercao, erro))
            return false;
    }
    m_chavesAGravar.clear();
    return true;
}

// The record-level checks of a sheet record (Obtem_Registro_TXT), in order; the first
// failure ends them.
bool LeituraDeclaracao::obtemRegistro(const QString& linha, int sheet) {
    m_estado.statusRegistro = true;
    m_estado.tipoRegistro = linha.left(3);
    QString texto = linha;
    if (!TestaCaracterValido(texto, 2)) {
        AchadoNoCampo(m_estado, 0, QStringLiteral("990375"));
        return false;
    }
    const QString ficha = QString::number(sheet).rightJustified(2, QLatin1Char('0'));
    if (!EUmDe(ficha, FichasImportadas)) {
        AchadoNoCampo(m_estado, 1, QStringLiteral("900065"));
        return false;
    }
    if (!carregaLeiaute(sheet))
        return false;
    if (!Critica_Sequencia(m_estado, ficha))
        return false;
    if (linha.size() != m_estado.leiaute.constFirst().tamanhoRegistro - 2) {
        AchadoNoCampo(m_estado, 0, QStringLiteral("900002"));
        return false;
    }
    if (!Critica_Chave_TXT(m_estado, linha))
        return false;
    if (ChecaDuplicado(sheet) && duplicado(ChaveDoRegistro(linha, sheet))) {
        AchadoNoCampo(m_estado, 0, QStringLiteral("900060"));
        return false;
    }
    return true;
}

void LeituraDeclaracao::lerR02R03(const QString& linha, int sheet) {
    if (!obtemRegistro(linha, sheet))
        return;
    LinhaAlvo alvo(m_estado.leiaute.constFirst().tabela);
    if (!Importa_Registro(m_estado, sheet, linha, alvo))
        return;
    QSqlError erro;
    if (!alvo.altera(QStringLiteral("id_declaracao"), m_estado.idNova, &erro)) {
        erroBanco(erro);
        return;
    }
    guardaChave(linha, sheet);
    if (sheet == 2) {
        recarregaDeclaracao(m_estado.idNova);
        mostraIdentificacaoDeclaracao();
    }
}

void LeituraDeclaracao::lerRegistroFicha(const QString& linha, int sheet) {
    if (!obtemRegistro(linha, sheet))
        return;
    const bool daQuota = sheet >= 31;
    const bool doDebito = (sheet >= 11 && sheet <= 16) || sheet == 30;
    const int idDebito = RegDebito()->idDebito;
    const int idQuota = RegQuota()->idQuota;
    if ((doDebito && idDebito == 0) || (daQuota && idQuota == 0)) {
        m_estado.statusRegistro = false;
        return;
    }
    const QString tabela = m_estado.leiaute.constFirst().tabela;
    LinhaAlvo alvo(tabela);
    if (alvo.colunas() == 0) {
        erroBanco(QStringLiteral("Tabela ") + tabela);
        return;
    }
    if (!Importa_Registro(m_estado, sheet, linha, alvo) ||
        !Criticas_Cruzadas(m_estado, sheet, alvo))
        return;

    auto invertida = [&alvo](const char* coluna) {
        const QString data = alvo.texto(QLatin1String(coluna)).trimmed();
        return data.size() == 8 ? data.right(4) + data.mid(2, 2) + data.left(2) : QString();
    };
    if (EUmDe(QString::number(sheet), QLatin1String("11 12 14 16 31 32")))
        alvo.define(QStringLiteral("PA_Invertido"), invertida("Da_Periodo_Apuracao"));
    if (sheet == 11 || sheet == 31)
        alvo.define(QStringLiteral("DV_Invertida"), invertida("Da_Vencimento"));
    if (sheet == 15)
        alvo.define(QStringLiteral("Nu_Processo"),
                    NumeroProcessoEncurtado(alvo.texto(QStringLiteral("Nu_Processo"))));
    if (sheet == 13 || sheet == 33) {
        const QString origem = alvo.texto(QStringLiteral("In_Origem_Credito")).trimmed();
        QString ordem = QStringLiteral("00");
        if (origem.size() == 2 && origem != u"00") {
            ordem = referencia(QStringLiteral("CB_ORIGEM_CREDITO"), QStringLiteral("In_Ordem"),
                               QStringLiteral("In_Origem"), origem);
        }
        alvo.define(QStringLiteral("In_Origem_Credito_Ordem"), ordem);
    }
    if (sheet == 14) {
        const QString motivo = alvo.texto(QStringLiteral("In_Motivo_Suspensao")).trimmed();
        QString ordem = QStringLiteral("0");
        if (motivo.size() == 1 && motivo != u"0") {
            ordem = referencia(QStringLiteral("CB_MOTIVO_SUSPENSAO"), QStringLiteral("In_Ordem"),
                               QStringLiteral("In_Tipo"), motivo);
        }
        alvo.define(QStringLiteral("In_Motivo_Suspensao_Ordem"), ordem);
    }

    QSqlError erro;
    if (sheet == 10) {
        const QString p = alvo.texto(QStringLiteral("In_Periodicidade"));
        const QString mes = alvo.texto(QStringLiteral("In_Mes_Apuracao"));
        const QString ano = alvo.texto(QStringLiteral("In_Ano_Apuracao"));
        const QString dia = alvo.texto(QStringLiteral("In_Dia_Apuracao"));
        QString mesRotulo = mes;
        if (EUmDe(p, QLatin1String("D S X Q M"))) {
            mesRotulo = referencia(QStringLiteral("CB_PAMES"), QStringLiteral("No_NoMes"),
                                   QStringLiteral("In_Mes"), mes);
        }
        alvo.define(QStringLiteral("id_declaracao"), m_estado.idNova);
        alvo.define(QStringLiteral("In_Tipo"), QStringLiteral("1"));
        alvo.define(QStringLiteral("No_Pa"), MontaNoPa(dia, mesRotulo, ano, p));
    } else if (daQuota) {
        alvo.define(QStringLiteral("id_quota"), idQuota);
    } else {
        alvo.define(QStringLiteral("id_debito"), idDebito);
    }
    if (sheet == 30) {
        // The quota record carries only its number: the rest of its key is its debt's.
        const DadosDebito& debito = *RegDebito();
        alvo.define(QStringLiteral("In_Grupo_Tributo"), debito.grupoTributo);
        alvo.define(QStringLiteral("Co_Receita"), debito.receita);
        alvo.define(QStringLiteral("In_Periodicidade"), debito.periodicidade);
        alvo.define(QStringLiteral("In_Ano_Apuracao"), debito.anoApuracao);
        alvo.define(QStringLiteral("In_Mes_Apuracao"), debito.mesApuracao);
        alvo.define(QStringLiteral("In_Dia_Apuracao"), debito.diaApuracao);
        alvo.define(QStringLiteral("Nu_CNPJ_Estabelecimento"), debito.cnpjEstabelecimento);
    }

    int id = 0;
    if (sheet == 15) {
        if (!alvo.altera(QStringLiteral("id_debito"), idDebito, &erro)) {
            erroBanco(erro);
            return;
        }
    } else {
        const int pai = daQuota ? idQuota : idDebito;
        if (alvo.indice(QStringLiteral("In_Seq_Reg")) >= 0) {
            int& seguinte =
                m_estado.proximaSequencia[tabela + QLatin1Char(':') + QString::number(pai)];
            alvo.define(QStringLiteral("In_Seq_Reg"), ++seguinte);
        }
        id = alvo.insere(&erro);
        if (id == 0) {
            erroBanco(erro);
            return;
        }
    }
    guardaChave(linha, sheet);

    if (sheet == 10) {
        RegDebito().limpa();
        CarregaDaLinha(RegDebito(), QStringLiteral("SELECT * FROM DEBITO WHERE id_debito = :id"), id);
        // Its empty instalment row, as the debt list creates it: RET debts have none (and
        // their instalments are refused).
        if (RegDebito()->grupoTributo != u"10" &&
            !Comando(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (id_debito, In_Seq_Reg) "
                                    "VALUES (:id, 1)"),
                     {{":id", id}}, &erro))
            erroBanco(erro);
    } else if (sheet == 30) {
        RegQuota().limpa();
        CarregaDaLinha(RegQuota(), QStringLiteral("SELECT * FROM QUOTA WHERE id_quota = :id"), id);
    }
}

LeituraDeclaracao::Fim LeituraDeclaracao::le() {
    bool anteriorHeaderPrimeiro = false;
    LinhaImportacao linha;
    for (;;) {
        const LeitorImportacao::Situacao situacao = m_leitor.proxima(linha);
        if (situacao == LeitorImportacao::Situacao::Erro) {
            m_erroLeitura = true;
            falhaSistema(57, m_arquivo->errorString(), m_arquivo->errorString());
            return Fim::Quieto;
        }
        if (situacao == LeitorImportacao::Situacao::Fim) {
            m_fimArquivo = true;
            break;
        }
        ++m_estado.registro;
        if (linha.bytes.isEmpty())
            continue;
        const QString texto = linha.cortada ? linha.texto() + QLatin1Char(' ') : linha.texto();
        const QString tipo = TipoDaLinha(texto);
        if (anteriorHeaderPrimeiro && tipo != u"R01") {
            m_paradaNoHeader = true;
            m_tipoSeguinte = tipo;
            break;
        }
        anteriorHeaderPrimeiro = false;
        progresso(m_estado.registro);
        m_estado.statusRegistro = true;

        if (EHeader(tipo)) {
            if (m_estado.headerLido) {
                GravaErroImportacao(m_estado, QStringLiteral("BRAXS"), QStringLiteral("0"),
                                    QStringLiteral("900060"));
                m_estado.statusRegistro = false;
            } else {
                lerHeader(texto);
                anteriorHeaderPrimeiro = m_estado.statusRegistro && m_estado.registro == 1;
            }
        } else if (tipo == u"R01") {
            if (m_estado.r01Lido) {
                GravaErroImportacao(m_estado, QStringLiteral("R01"), QStringLiteral("0"),
                                    QStringLiteral("900060"));
                m_estado.statusRegistro = false;
            } else {
                lerR01(texto);
                m_estado.r01Lido = true;
                if (m_estado.descarte && !m_estado.parada) {
                    m_estado.statusRegistro = false;
                    break;
                }
            }
        } else if (tipo == u"R02" || tipo == u"R03") {
            lerR02R03(texto, tipo.mid(1).toInt());
        } else if (tipo == u"R10") {
            RegDebito().limpa();
            RegQuota().limpa();
            lerRegistroFicha(texto, 10);
        } else if (tipo == u"R30") {
            RegQuota().limpa();
            lerRegistroFicha(texto, 30);
        } else if (EUmDe(tipo.mid(1), QLatin1String("11 12 13 14 15 16 31 32 33")) &&
                   tipo.startsWith(QLatin1Char('R'))) {
            lerRegistroFicha(texto, tipo.mid(1).toInt());
        } else if (tipo == u"T9 ") {
            m_trailler = true;
            m_estado.tipoRegistro = QStringLiteral("T9");
            // The registration records cannot be missing from a complete declaration.
            if (m_estado.r01Lido && (m_estado.qtd02 == 0 || m_estado.qtd03 == 0)) {
                MostraMensagemImportacao(
                    m_estado, QStringLiteral("900050"), CaixaCritica,
                    {m_estado.qtd02 == 0 ? QStringLiteral("R02") : QStringLiteral("R03")});
                m_estado.statusRegistro = false;
            }
            break;
        } else {
            GravaErroImportacao(m_estado, texto.left(3), QStringLiteral("01"),
                                QStringLiteral("900065"));
            m_estado.statusRegistro = false;
        }
        if (m_estado.parada)
            return Fim::Quieto;
        if (!m_estado.statusRegistro)
            break;
    }

    if (!m_estado.headerLido && !m_estado.headerRejeitado) {
        MostraMensagemImportacao(m_estado, QStringLiteral("900040"), CaixaCritica);
        return Fim::Falha;
    }
    if (m_estado.headerRejeitado)
        return Fim::Falha;
    if (m_paradaNoHeader) {
        if (EHeader(m_tipoSeguinte))
            GravaErroImportacao(m_estado, QStringLiteral("BRAXS"), QStringLiteral("01"),
                                QStringLiteral("900060"));
        else
            MostraMensagemImportacao(m_estado, QStringLiteral("900050"), CaixaCritica,
                                     {QStringLiteral("R01")});
        return Fim::Falha;
    }
    if (!m_estado.r01Lido) {
        if (m_estado.statusRegistro)
            MostraMensagemImportacao(m_estado, QStringLiteral("900050"), CaixaCritica,
                                     {QStringLiteral("R01")});
        return Fim::Falha;
    }
    // A file that ends before its trailer is incomplete, whatever it held.
    if (!m_trailler && m_estado.statusRegistro) {
        MostraMensagemImportacao(m_estado, QStringLiteral("001110"), CaixaCritica);
        return Fim::Falha;
    }
    return m_estado.statusImportacao && m_estado.statusRegistro && m_estado.idNova != 0
               ? Fim::Sucesso
               : Fim::Falha;
}

LeituraDeclaracao::Fim LeituraDeclaracao::termina(bool sucesso) {
    if (!sucesso) {
        desfaz();
        return Fim::Falha;
    }
    const int nova = m_estado.idNova;
    const int substituida = m_estado.idSubstituida;
    QSqlError erro;
    if (!gravaChaves(&erro) || !TotalizaCreditosImportados(nova, &erro)) {
        erroBanco(erro);
        desfaz();
        return Fim::Quieto;
    }
    if (substituida == 0) {
        if (!Comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 "
                                    "WHERE id_declaracao = :id"),
                     {{":id", nova}}, &erro) ||
            !Banco().commit()) {
            erroBanco(erro.isValid() ? erro : Banco().lastError());
            desfaz();
            return Fim::Quieto;
        }
        m_transacao = false;
        return Fim::Sucesso;
    }

    // The new declaration is complete before the one it replaces goes: an interruption from
    // here on is finished by the start-up cleanup.
    if (!Comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 2 WHERE id_declaracao = :id"),
                 {{":id", nova}}, &erro) ||
        !Banco().commit()) {
        erroBanco(erro.isValid() ? erro : Banco().lastError());
        desfaz();
        return Fim::Quieto;
    }
    m_transacao = false;
    if (m_observador)
        m_observador->progresso(m_estado.total, m_estado.total);
    if (iniciaTransacao() &&
        Comando(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id"),
                {{":id", substituida}}, &erro) &&
        Comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 "
                               "WHERE id_declaracao = :id"),
                {{":id", nova}}, &erro) &&
        Banco().commit()) {
        m_transacao = false;
        return Fim::Sucesso;
    }
    desfaz();
    // The new declaration stands; the cleanup finishes the replacement at the next start.
    LimpaOperacoesPendentes();
    return Fim::Sucesso;
}

ResultadoImportacao LeituraDeclaracao::executa() {
    RegistraRotina(QStringLiteral("LerDisquete"));
    ResultadoImportacao resultado;
    LimpaRegistrosCorrentes();
    // The keys and findings of the last run go first; an import that cannot clear them
    // would mix them with its own.
    QSqlQuery limpeza = Executa({QStringLiteral("DELETE FROM Chaves_TXT"), {}});
    if (limpeza.isActive())
        limpeza = Executa({QStringLiteral("DELETE FROM ERRO"), {}});
    if (!limpeza.isActive()) {
        erroBanco(limpeza.lastError());
        resultado.falhaSistema = true;
        resultado.mensagem = m_estado.mensagem;
        return resultado;
    }

    const ExameArquivo exame = ExaminaArquivo(m_arquivo);
    if (!exame.legivel || !m_arquivo->seek(0)) {
        MostraMensagemImportacao(m_estado, QStringLiteral("001110"), CaixaCritica);
        resultado.mensagem = m_estado.mensagem;
        return resultado;
    }
    if (!exame.temTrailler) {
        resultado.mensagem = QStringLiteral("Trailler inexistente.");
        MostraTexto(resultado.mensagem, CaixaCritica);
        return resultado;
    }
    if (exame.quebraDaCadeia != 0) {
        // A file written with the chain was changed afterwards: it is not what was declared.
        const QString linha = QString::number(exame.quebraDaCadeia);
        m_estado.registro = exame.quebraDaCadeia;
        GravaErroImportacao(m_estado, QStringLiteral("BRAXS"), QStringLiteral("0"),
                            QStringLiteral("900008"), QStringLiteral("00"), {}, {}, {}, {}, linha);
        MostraMensagemImportacao(m_estado, QStringLiteral("900008"), CaixaCritica, {linha});
        resultado.achados = GravaAchados(m_estado);
        resultado.mensagem = m_estado.mensagem;
        return resultado;
    }
    m_estado.total = exame.linhasAteTrailler;
    const QByteArray inicio = m_arquivo->peek(8);
    if (QString::fromLatin1(inicio.left(5)).trimmed() != u"BRAXS") {
        MostraMensagemImportacao(m_estado, QStringLiteral("900040"), CaixaCritica);
        resultado.mensagem = m_estado.mensagem;
        return resultado;
    }

    Fim fim = le();
    const QString motivo = m_estado.mensagem;
    if (fim == Fim::Quieto) {
        desfaz();
    } else {
        fim = termina(fim == Fim::Sucesso);
        if (fim == Fim::Sucesso) {
            resultado.importada = true;
            resultado.idDeclaracao = m_estado.idNova;
            MostraMensagemImportacao(m_estado, QStringLiteral("990040"),
                                     Botoes::OK + Botoes::Informacao);
        } else if (fim == Fim::Falha && !m_falhaSistema) {
            MostraMensagemImportacao(m_estado, QStringLiteral("990045"), CaixaCritica);
        }
    }
    resultado.falhaSistema = m_falhaSistema;
    resultado.achados = GravaAchados(m_estado);
    // The first box of a refused import says why; the closing one only that it was refused.
    resultado.mensagem = motivo.isEmpty() || resultado.importada ? m_estado.mensagem : motivo;
    LimpaRegistrosCorrentes();
    return resultado;
}

ResultadoImportacao ImportaDeclaracao(QIODevice* arquivo, ObservadorImportacao* observador) {
    ResultadoImportacao resultado;
    if (!BancoAberto()) {
        resultado.mensagem = QStringLiteral("O banco de dados não está aberto.");
        return resultado;
    }
    if (!DecodificadorDisponivel()) {
        resultado.mensagem = QStringLiteral("A codificação Windows-1252 não está disponível.");
        MostraTexto(resultado.mensagem, CaixaCritica);
        return resultado;
    }
    if (!arquivo || !arquivo->isReadable()) {
        EstadoImportacao estado;
        MostraMensagemImportacao(estado, QStringLiteral("001110"), CaixaCritica);
        resultado.mensagem = estado.mensagem;
        return resultado;
    }
    // Two passes need a device that can go back to its start.
    QBuffer copia;
    if (arquivo->isSequential()) {
        QByteArray conteudo = arquivo->read(TamanhoMaximoEmMemoria + 1);
        if (conteudo.size() > TamanhoMaximoEmMemoria) {
            EstadoImportacao estado;
            MostraMensagemImportacao(estado, QStringLiteral("001110"), CaixaCritica);
            resultado.mensagem = estado.mensagem;
            return resultado;
        }
        copia.setData(conteudo);
        copia.open(QIODevice::ReadOnly);
        arquivo = &copia;
    }
    LeituraDeclaracao leitura(arquivo, observador);
    return leitura.executa();
}

ResultadoImportacao ImportaArquivoDeclaracao(const QString& caminho,
                                             ObservadorImportacao* observador) {
    QFile arquivo(caminho);
    if (!arquivo.exists()) {
        ResultadoImportacao resultado;
        EstadoImportacao estado;
        MostraMensagemImportacao(estado, QStringLiteral("990053"), CaixaCritica, {caminho});
        resultado.mensagem = estado.mensagem;
        return resultado;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ResultadoImportacao resultado;
        EstadoImportacao estado;
        MostraMensagemImportacao(estado, QStringLiteral("001110"), CaixaCritica);
        resultado.mensagem =
            estado.mensagem + QStringLiteral(" (") + arquivo.errorString() + QLatin1Char(')');
        return resultado;
    }
    return ImportaDeclaracao(&arquivo, observador);
}
