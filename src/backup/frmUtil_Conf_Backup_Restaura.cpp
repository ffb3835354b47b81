#include "backup/frmUtil_Conf_Backup_Restaura.h"

#include "backup/gravacao_copia.h"
#include "backup/lista_copias.h"
#include "backup/restauracao_copia.h"
#include "base/apresentador.h"
#include "base/formatacao.h"
#include "base/messages.h"
#include "declaration/descricao_declaracao.h"
#include "store/consultas.h"
#include "store/valores.h"
#include "ui/TelaJanelas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool Sim(const std::optional<int>& resposta) {
    return resposta == Resposta::Sim;
}

QString Descricao(const IdentificacaoCopia& d) {
    return DescreveDeclaracao(d.cnpj, d.nomeEmpresarial, d.sofg, d.situacao, d.evento, d.retificadora.value_or(false));
}

} // namespace

frmUtil_Conf_Backup_Restaura::frmUtil_Conf_Backup_Restaura(const QList<int>& declaracoes, const QString& pasta,
                                                           QWidget* parent)
    : QDialog(parent), m_declaracoes(declaracoes), m_pasta(pasta) {
    setWindowTitle(QStringLiteral("Gravar Cópia de Segurança"));
    monta();
}

frmUtil_Conf_Backup_Restaura::frmUtil_Conf_Backup_Restaura(const QStringList& copias, QWidget* parent)
    : QDialog(parent), m_copias(copias) {
    setWindowTitle(QStringLiteral("Restaurar Cópia de Segurança"));
    monta();
}

void frmUtil_Conf_Backup_Restaura::monta() {
    setObjectName(QStringLiteral("frmUtil_Conf_Backup_Restaura"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto cria = [this](const QString& nome) {
        auto* rotulo = new QLabel(this);
        rotulo->setObjectName(nome);
        return rotulo;
    };
    m_nome = cria(QStringLiteral("lblNome"));
    m_cnpj = cria(QStringLiteral("lblCNPJ"));
    m_semestre = cria(QStringLiteral("lblSemestre"));
    m_tipo = cria(QStringLiteral("lblTipo"));
    m_situacao = cria(QStringLiteral("lblSituacao"));
    m_evento = cria(QStringLiteral("lblDataEvento"));
    m_tamanho = cria(QStringLiteral("lblTamanho"));
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("ProEscala"));
    m_progresso->setAccessibleName(QStringLiteral("Progresso"));
    m_progresso->setRange(0, 15);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    connect(cancelar, &QPushButton::clicked, this, &frmUtil_Conf_Backup_Restaura::cancela);

    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Nome Empresarial:"), m_nome);
    dados->addRow(QStringLiteral("CNPJ:"), m_cnpj);
    dados->addRow(QStringLiteral("Semestre/Ano:"), m_semestre);
    dados->addRow(QStringLiteral("Tipo:"), m_tipo);
    dados->addRow(QStringLiteral("Situação Especial:"), m_situacao);
    dados->addRow(QStringLiteral("Data do Evento:"), m_evento);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addLayout(dados);
    disposicao->addWidget(m_progresso);
    disposicao->addWidget(m_tamanho);
    disposicao->addLayout(BotoesADireita({cancelar}));
    setMinimumWidth(520);
}

void frmUtil_Conf_Backup_Restaura::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    if (m_iniciada)
        return;
    m_iniciada = true;
    QTimer::singleShot(200, this, &frmUtil_Conf_Backup_Restaura::executa);
}

bool frmUtil_Conf_Backup_Restaura::cancelada() {
    QCoreApplication::processEvents();
    return m_cancelada;
}

void frmUtil_Conf_Backup_Restaura::mostra(const IdentificacaoCopia& d) {
    m_nome->setText(d.nomeEmpresarial);
    m_cnpj->setText(AplicaMascara(d.cnpj, MascaraCNPJ));
    m_semestre->setText(FormataCelulaDeclaracao(1, d.sofg));
    m_tipo->setText(OriginalOuRetificadora(d.retificadora.value_or(false), 1));
    m_situacao->setText(NomeSituacao(d.situacao));
    m_evento->setText(d.evento == u"00000000" ? QString() : AplicaMascara(d.evento, MascaraData));
    m_progresso->setValue(0);
    m_tamanho->clear();
}

void frmUtil_Conf_Backup_Restaura::executa() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    const std::optional<QList<TabelaCopia>> tabelas = TabelasDaCopia(&erro);
    QApplication::restoreOverrideCursor();
    if (!tabelas) {
        MostraTexto(erro, Botoes::OK + Botoes::Critico);
        reject();
        return;
    }
    m_tabelas = *tabelas;
    if (m_copias.isEmpty())
        gravaCopias();
    else
        restauraCopias();
    accept();
}

void frmUtil_Conf_Backup_Restaura::gravaCopias() {
    for (qsizetype i = 0; i < m_declaracoes.size(); ++i) {
        m_cancelada = false;
        if (!gravaCopia(m_declaracoes.at(i), i + 1 == m_declaracoes.size()))
            break;
    }
    if (m_concluidas == 1)
        MostraTexto(QStringLiteral("Cópia de Segurança da Declaração gravada com sucesso."), Botoes::OK + Botoes::Informacao);
    else if (m_concluidas > 1)
        MostraTexto(QStringLiteral("Declarações gravadas com sucesso."), Botoes::OK + Botoes::Informacao);
}

bool frmUtil_Conf_Backup_Restaura::gravaCopia(int id, bool ultima) {
    const std::optional<IdentificacaoCopia> declaracao = IdentificacaoDaDeclaracao(id);
    if (!declaracao)
        return true;
    mostra(*declaracao);
    // With several declarations, a declaration left out may stop the rest.
    auto paraAsDemais = [this]() {
        return m_declaracoes.size() > 1 && Sim(Mensagem(QStringLiteral("000310"), Botoes::SimNao + Botoes::Pergunta));
    };
    const QString pastaEmpresa = PastaDaEmpresa(m_pasta, declaracao->cnpj);
    QString caminho = CopiaDaMesmaDeclaracao(pastaEmpresa, *declaracao, m_tabelas.first());
    if (!caminho.isEmpty()) {
        if (!Sim(Mensagem(QStringLiteral("000260"), Botoes::SimNao + Botoes::Pergunta, {Descricao(*declaracao)})))
            return m_declaracoes.size() > 1 && !paraAsDemais();
    } else {
        const QString nome = ProximoNomeCopia(pastaEmpresa);
        if (nome.isEmpty()) {
            MostraTexto(QStringLiteral("A pasta %1 já tem cem cópias de segurança.").arg(QDir::toNativeSeparators(pastaEmpresa)),
                        Botoes::OK + Botoes::Critico);
            return !ultima;
        }
        caminho = QDir(pastaEmpresa).filePath(nome);
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    const std::optional<QByteArray> conteudo = MontaCopiaSeguranca(id, m_tabelas, &erro);
    QApplication::restoreOverrideCursor();
    m_progresso->setValue(14);
    if (cancelada()) {
        Mensagem(QStringLiteral("997001"), Botoes::OK + Botoes::Informacao);
        return true;
    }
    if (conteudo) {
        m_tamanho->setText(QStringLiteral("Tamanho da cópia: ") + FormataEspaco(conteudo->size()));
        for (;;) {
            switch (GravaArquivoCopia(caminho, *conteudo, &erro)) {
            case ResultadoGravacaoCopia::Gravada:
                m_progresso->setValue(15);
                ++m_concluidas;
                return true;
            case ResultadoGravacaoCopia::SemEspaco:
                if (Sim(Mensagem(QStringLiteral("000270"), Botoes::SimNao + Botoes::Exclamacao,
                                 {QDir::toNativeSeparators(QStorageInfo(PastaExistenteMaisProxima(pastaEmpresa)).rootPath())})))
                    continue;
                return m_declaracoes.size() > 1 && !paraAsDemais();
            case ResultadoGravacaoCopia::Falhou:
                break;
            }
            break;
        }
    }
    const QString texto = QStringLiteral("A cópia de segurança não foi gravada: ") + erro;
    if (ultima) {
        MostraTexto(texto, Botoes::OK + Botoes::Critico);
        return false;
    }
    return MostraTexto(QStringLiteral("Deseja continuar com a gravação da cópia de segurança?\n") + texto,
                       Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
}

void frmUtil_Conf_Backup_Restaura::restauraCopias() {
    for (qsizetype i = 0; i < m_copias.size(); ++i) {
        m_cancelada = false;
        if (!restauraCopia(m_copias.at(i), i + 1 == m_copias.size()))
            break;
    }
}

bool frmUtil_Conf_Backup_Restaura::restauraCopia(const QString& caminho, bool ultima) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        const QString texto = MensagemTexto(QStringLiteral("990053"), {QDir::toNativeSeparators(caminho)});
        if (ultima) {
            MostraTexto(texto, Botoes::OK + Botoes::Critico);
            return false;
        }
        return MostraTexto(QStringLiteral("Deseja continuar com a recuperação da cópia de segurança?\n") + texto,
                           Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
    }
    RecusaCopia recusa;
    const std::optional<CopiaLida> copia = LeCopiaSeguranca(arquivo.readAll(), m_tabelas, &recusa);
    if (!copia) {
        if (recusa.mensagem.isEmpty())
            MostraTexto(recusa.texto, Botoes::OK + Botoes::Critico);
        else
            Mensagem(recusa.mensagem, Botoes::OK + Botoes::Informacao, recusa.valores);
        return true;
    }
    mostra(copia->identificacao);
    const int existente = DeclaracaoDaCopia(copia->identificacao);
    if (existente != 0) {
        const std::optional<int> resposta =
            Mensagem(QStringLiteral("000320"), Botoes::SimNaoCancelar + Botoes::Pergunta);
        if (resposta == Resposta::Nao)
            return true;
        if (resposta != Resposta::Sim)
            return false;
    }
    const ResultadoRestauracao resultado = RestauraCopia(*copia, m_tabelas, existente, [this](int tabela) {
        m_progresso->setValue(tabela);
        return !cancelada();
    });
    if (resultado.cancelada) {
        Mensagem(QStringLiteral("997005"), Botoes::OK + Botoes::Informacao);
        return true;
    }
    if (!resultado.restaurada) {
        if (!resultado.recusa.mensagem.isEmpty()) {
            Mensagem(resultado.recusa.mensagem, Botoes::OK + Botoes::Informacao, resultado.recusa.valores);
            return true;
        }
        const QString texto = QStringLiteral("A declaração não foi restaurada: ") + resultado.recusa.texto;
        if (ultima) {
            MostraTexto(texto, Botoes::OK + Botoes::Critico);
            return false;
        }
        return MostraTexto(QStringLiteral("Deseja continuar com a recuperação da cópia de segurança?\n") + texto,
                           Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
    }
    ++m_concluidas;
    Mensagem(QStringLiteral("000340"), Botoes::OK + Botoes::Informacao);
    return true;
}
