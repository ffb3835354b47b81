/*
 * A dialog to browse and edit the TRIBUTO codes of each group. A fixed list of twelve groups on
 * the left drives a read-only grid of the chosen group's rows, and the boxes below echo the
 * current row. m_estado moves between Grade (browsing), Incluir and Alterar. inclui and altera
 * open boxes and swap the button rows; confirma or cancela return to Grade through finaliza and
 * linhaMudou. Checks and writes go to the store helpers, and trataRecusa turns their refusals into
 * a message and focus on the field at fault.
 */
#include "codetable/frmUtil_ManutCodigo.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaCores.h"
#include "ui/TelaJanelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int TopicoManutencao = 61;
constexpr int QuantidadeGrupos = 12;

QLineEdit* CaixaDigitos(const QString& nome, int digitos, QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setMaxLength(digitos);
    // The validator admits from zero up to the given number of digits. The box can therefore be
    // empty while typing, but it never holds a non-digit.
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), caixa));
    return caixa;
}

} // namespace

frmUtil_ManutCodigo::frmUtil_ManutCodigo(QWidget* parent) : QDialog(parent) {
    PreparaDialogo(this, QStringLiteral("frmUtil_ManutCodigo"), QStringLiteral("Manutenção da Tabela de Códigos"));

    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("trvGrTrib"));
    m_arvore->setAccessibleName(QStringLiteral("Grupos de tributos"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setRootIsDecorated(false);
    m_arvore->setMaximumWidth(220);
    for (int grupo = 1; grupo <= QuantidadeGrupos; ++grupo) {
        // The code is zero-padded ("01" to "12"), the form that is bound to :grupo. The tree shows
        // the trimmed text, and the code rides in UserRole.
        const QString codigo = QString::number(grupo).rightJustified(2, QLatin1Char('0'));
        auto* no = new QTreeWidgetItem(m_arvore, {GrupoTributo(4, codigo).trimmed()});
        no->setData(0, Qt::UserRole, codigo);
    }

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lblGrupo"));
    m_titulo->setWordWrap(true);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    m_modelo = new QSqlQueryModel(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("TDBGTabCoReceita"));
    m_grade->setAccessibleName(QStringLiteral("Códigos de receita do grupo"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_titulo->setBuddy(m_grade);

    m_edicao = new QWidget(this);
    m_edicao->setObjectName(QStringLiteral("fraEdicao"));
    m_codigo = CaixaDigitos(QStringLiteral("tdbmCoRec"), 4, m_edicao);
    m_codigo->setProperty("tag", QStringLiteral("CPO1"));
    m_variacao = CaixaDigitos(QStringLiteral("TDBMVar"), 2, m_edicao);
    m_variacao->setProperty("tag", QStringLiteral("CPO1"));
    m_periodicidade = new ListaEscolha(QStringLiteral("cmbPeriodicidade"), QStringLiteral("CB_PERIODICIDADE"),
                                       QStringLiteral("In_Periodicidade"), QStringLiteral("No_Periodicidade"),
                                       QStringLiteral("In_Ordem"), m_edicao);
    m_periodicidade->setProperty("tag", QStringLiteral("CPO2"));
    m_periodicidade->setAccessibleName(QStringLiteral("Periodicidade"));
    m_denominacao = new QLineEdit(m_edicao);
    m_denominacao->setObjectName(QStringLiteral("TDBTNoCodRec"));
    m_denominacao->setMaxLength(200);
    m_denominacao->setProperty("tag", QStringLiteral("CPO3"));
    auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* r = new QLabel(texto, m_edicao);
        r->setBuddy(campo);
        return r;
    };
    auto* campos = new QGridLayout(m_edicao);
    campos->setContentsMargins(0, 0, 0, 0);
    campos->addWidget(rotulo(QStringLiteral("Cód. da Rec&eita:"), m_codigo), 0, 0);
    campos->addWidget(m_codigo, 0, 1);
    campos->addWidget(rotulo(QStringLiteral("&Variação:"), m_variacao), 0, 2);
    campos->addWidget(m_variacao, 0, 3);
    campos->addWidget(rotulo(QStringLiteral("&Periodicidade:"), m_periodicidade), 0, 4);
    campos->addWidget(m_periodicidade, 0, 5);
    campos->addWidget(rotulo(QStringLiteral("&Denominação:"), m_denominacao), 1, 0);
    campos->addWidget(m_denominacao, 1, 1, 1, 5);
    campos->setColumnStretch(5, 1);

    m_incluir = CriaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), this);
    m_alterar = CriaBotao(QStringLiteral("cmdAlterar"), QStringLiteral("A&lterar"), this);
    m_excluir = CriaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("E&xcluir"), this);
    auto* sair = CriaBotao(QStringLiteral("CmdSair"), QStringLiteral("Sai&r"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);
    auto* ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    m_botoesGrade = new QWidget(this);
    auto* linhaGrade = BotoesADireita({m_incluir, m_alterar, m_excluir, sair, ajuda});
    linhaGrade->setContentsMargins(0, 0, 0, 0);
    m_botoesGrade->setLayout(linhaGrade);
    m_botoesEdicao = new QWidget(this);
    auto* linhaEdicao = BotoesADireita({ok, cancelar});
    linhaEdicao->setContentsMargins(0, 0, 0, 0);
    m_botoesEdicao->setLayout(linhaEdicao);
    // Only one button row shows at a time; editando swaps them.
    m_botoesEdicao->hide();

    auto* direita = new QVBoxLayout;
    direita->addWidget(m_titulo);
    direita->addWidget(m_grade, 1);
    direita->addWidget(m_edicao);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(m_arvore);
    corpo->addLayout(direita, 1);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addLayout(corpo, 1);
    disposicao->addWidget(m_botoesGrade);
    disposicao->addWidget(m_botoesEdicao);
    resize(900, 520);

    connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* no) {
        // A null item, as when the tree loses its current item, loads nothing.
        if (no)
            selecionaGrupo(no->data(0, Qt::UserRole).toString());
    });
    connect(m_incluir, &QPushButton::clicked, this, &frmUtil_ManutCodigo::inclui);
    connect(m_alterar, &QPushButton::clicked, this, &frmUtil_ManutCodigo::altera);
    connect(m_excluir, &QPushButton::clicked, this, &frmUtil_ManutCodigo::exclui);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoManutencao); });
    connect(ok, &QPushButton::clicked, this, &frmUtil_ManutCodigo::confirma);
    connect(cancelar, &QPushButton::clicked, this, &frmUtil_ManutCodigo::cancela);
    // A code being added is checked as soon as it is typed in full.
    connect(m_codigo, &QLineEdit::editingFinished, this, [this] {
        // This runs only while adding. In Alterar the code box stays read-only, and in Grade it
        // only echoes the row.
        if (m_estado == Estado::Incluir)
            trataRecusa(ConfereCodigoNovo(m_codigo->text(), m_variacao->text(), m_grupo));
    });
    // Unlike the code check, this one does not look at m_estado.
    connect(m_denominacao, &QLineEdit::editingFinished, this,
            [this] { trataRecusa(ConfereDenominacao(m_denominacao->text())); });

    // Selecting the first item fires currentItemChanged, so group "01" is loaded before the dialog
    // is shown.
    m_arvore->setCurrentItem(m_arvore->topLevelItem(0));
    // Puts the boxes in their closed browsing form and colours the fields for the grid.
    finaliza();
}

void frmUtil_ManutCodigo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_grade->setFocus();
    // The message is shown on the first show only. A zero-delay timer lets it appear after the
    // dialog is on screen rather than inside showEvent.
    if (m_iniciado)
        return;
    m_iniciado = true;
    QTimer::singleShot(0, this, [] { Mensagem(QStringLiteral("000350"), Botoes::OK + Botoes::Informacao); });
}

void frmUtil_ManutCodigo::keyPressEvent(QKeyEvent* evento) {
    // Esc closes the screen only while browsing.
    if (evento->key() == Qt::Key_Escape && m_estado != Estado::Grade) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmUtil_ManutCodigo::reject() {
    // Close requests such as Esc or the window's close are dropped while editing, so an edit ends
    // only through Ok or Cancelar.
    if (m_estado == Estado::Grade)
        QDialog::reject();
}

void frmUtil_ManutCodigo::selecionaGrupo(const QString& grupo) {
    m_grupo = grupo;
    m_titulo->setText(GrupoTributo(3, grupo));
    recarrega();
    m_grade->setFocus();
}

void frmUtil_ManutCodigo::recarrega() {
    // The current code is read before the query is replaced, so the same row can be found again in
    // the new result.
    const QString receita = receitaCorrente();
    QSqlQuery consulta(Banco());
    // Columns 0 to 3 are shown. Columns 4 to 7 carry the raw values that valorCorrente reads by
    // name. A six-character code splits into four digits plus a two-digit variation: "123401"
    // shows as 1234 and 01. The left join keeps codes whose periodicity has no name and shows the
    // raw value instead.
    consulta.prepare(QStringLiteral(
        "SELECT substr(t.Co_Receita, 1, 4) AS \"Código da Receita\", CASE WHEN length(trim(t.Co_Receita)) = 6 THEN "
        "substr(t.Co_Receita, 5, 2) ELSE '' END AS \"Variação\", coalesce(p.No_Periodicidade, t.In_Periodicidade) AS "
        "\"Periodicidade\", t.No_Receita AS \"Denominação\", t.Co_Receita, t.In_VYR, t.In_Periodicidade, t.No_Receita FROM TRIBUTO t "
        "LEFT JOIN CB_PERIODICIDADE p ON p.In_Periodicidade = t.In_Periodicidade WHERE t.In_Grupo_Tributo = :grupo "
        "ORDER BY t.Co_Receita"));
    consulta.bindValue(QStringLiteral(":grupo"), m_grupo);
    consulta.exec();
    m_modelo->setQuery(std::move(consulta));
    // Columns are hidden by position, so the four visible columns must stay first in the SELECT.
    for (int coluna = 4; coluna < m_modelo->columnCount(); ++coluna)
        m_grade->hideColumn(coluna);
    m_grade->resizeColumnsToContents();
    // recarrega runs on every group change and after each write; UniqueConnection keeps linhaMudou
    // from being connected once per call.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmUtil_ManutCodigo::linhaMudou,
            Qt::UniqueConnection);
    // When the code is gone, for example after a deletion or a group change, the first row becomes
    // current.
    if (!posicionaEm(receita) && m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    // Called directly because an empty group, or setting an unchanged current row, emits no row
    // change, and the boxes would otherwise keep stale values.
    linhaMudou();
}

bool frmUtil_ManutCodigo::posicionaEm(const QString& coReceita) {
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        // A linear scan over the loaded rows; the first match wins.
        if (m_modelo->record(linha).value(QStringLiteral("Co_Receita")).toString() == coReceita) {
            m_grade->setCurrentIndex(m_modelo->index(linha, 0));
            return true;
        }
    }
    return false;
}

QString frmUtil_ManutCodigo::valorCorrente(const char* coluna) const {
    const QModelIndex atual = m_grade->currentIndex();
    // Empty when no row is current, as in an empty group, so callers then get empty values.
    return atual.isValid() ? m_modelo->record(atual.row()).value(QLatin1String(coluna)).toString() : QString();
}

QString frmUtil_ManutCodigo::receitaCorrente() const {
    return valorCorrente("Co_Receita");
}

void frmUtil_ManutCodigo::linhaMudou() {
    // While editing, the boxes hold the user's input, so a row change must not overwrite them.
    if (m_estado != Estado::Grade)
        return;
    const QString receita = receitaCorrente().trimmed();
    m_codigo->setText(receita.left(4));
    // The variation is shown only for a six-character code.
    m_variacao->setText(receita.size() == 6 ? receita.mid(4, 2) : QString());
    m_periodicidade->defineCodigo(valorCorrente("In_Periodicidade"));
    m_denominacao->setText(valorCorrente("No_Receita"));
    acertaBotoes();
}

void frmUtil_ManutCodigo::acertaBotoes() {
    if (m_modelo->rowCount() == 0) {
        // A group without codes: a code can be added, nothing else.
        m_incluir->setEnabled(true);
        m_alterar->setEnabled(false);
        m_excluir->setEnabled(false);
        return;
    }
    // The row's In_VYR decides which buttons apply. A value with no permissions leaves the buttons
    // as they were.
    const std::optional<PermissoesCodigo> permissoes = PermissoesDoTipo(valorCorrente("In_VYR"));
    if (!permissoes)
        return;
    m_incluir->setEnabled(permissoes->incluir);
    m_alterar->setEnabled(permissoes->alterar);
    m_excluir->setEnabled(permissoes->excluir);
}

void frmUtil_ManutCodigo::editando(bool sim) {
    // The grid and the group tree are locked while editing, so the current row, which confirma
    // reads, cannot change under the edit.
    m_grade->setEnabled(!sim);
    m_arvore->setEnabled(!sim);
    if (!sim) {
        // While browsing the boxes echo the current row: closed, but readable.
        for (QLineEdit* caixa : {m_codigo, m_variacao, m_denominacao})
            abreCampo(caixa, false);
        m_periodicidade->setEnabled(false);
    }
    m_botoesGrade->setVisible(!sim);
    m_botoesEdicao->setVisible(sim);
}

void frmUtil_ManutCodigo::abreCampo(QLineEdit* caixa, bool aberta) {
    caixa->setReadOnly(!aberta);
    // NoFocus also takes closed boxes out of the Tab order.
    caixa->setFocusPolicy(aberta ? Qt::StrongFocus : Qt::NoFocus);
}

void frmUtil_ManutCodigo::inclui() {
    m_estado = Estado::Incluir;
    editando(true);
    // Every box opens, code and variation included. altera never opens those two.
    for (QLineEdit* caixa : {m_codigo, m_variacao, m_denominacao})
        abreCampo(caixa, true);
    m_periodicidade->setEnabled(true);
    ColoreCampos(this, QStringLiteral("INCLUIR"), 4, 1);
    // The boxes are cleared after opening so the new record starts blank, while the grid row stays
    // current.
    m_codigo->clear();
    m_variacao->clear();
    m_periodicidade->defineCodigo({});
    m_denominacao->clear();
    m_codigo->setFocus();
}

void frmUtil_ManutCodigo::altera() {
    // Returns without a word when the row's type does not allow a change, even if the button was
    // enabled.
    const std::optional<PermissoesCodigo> permissoes = PermissoesDoTipo(valorCorrente("In_VYR"));
    if (!permissoes || !permissoes->alterar)
        return;
    m_estado = Estado::Alterar;
    editando(true);
    // Code and variation stay closed. The denomination opens only when the type allows it, and the
    // colouring follows that choice.
    abreCampo(m_denominacao, permissoes->alteraDenominacao);
    m_periodicidade->setEnabled(true);
    ColoreCampos(this, QStringLiteral("ALTERAR"), permissoes->alteraDenominacao ? 3 : 5, 1);
    m_periodicidade->setFocus();
}

void frmUtil_ManutCodigo::exclui() {
    // Deletion uses no edit state, so m_estado is simply set back to Grade.
    m_estado = Estado::Grade;
    const QString receita = receitaCorrente();
    if (receita.isEmpty())
        return;
    // Checked before asking, so a code in use never reaches the confirmation.
    if (CodigoEmUso(receita)) {
        MostraTexto(TextoExclusaoNegada(), Botoes::OK + Botoes::Critico);
        m_grade->setFocus();
        return;
    }
    if (Mensagem(QStringLiteral("000370"), Botoes::SimNao + Botoes::Pergunta) != Resposta::Sim) {
        m_grade->setFocus();
        return;
    }
    // The row number is kept so the selection stays near the deleted row: deleting row index 4 of
    // five leaves four rows and selects index 3.
    const int linha = m_grade->currentIndex().row();
    bool emUso = false;
    QString erro;
    // ExcluiCodigo can still report the code in use, which gets the same text as the check above.
    // Any other failure shows its own error, and the grid reloads either way.
    if (!ExcluiCodigo(receita, &emUso, &erro))
        MostraTexto(emUso ? TextoExclusaoNegada() : erro, Botoes::OK + Botoes::Critico);
    recarrega();
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(qMin(linha, m_modelo->rowCount() - 1), 0));
    m_grade->setFocus();
}

bool frmUtil_ManutCodigo::trataRecusa(const std::optional<RecusaCodigo>& recusa) {
    if (!recusa)
        return false;
    // An empty mensagem means the refusal carries its own text. Otherwise mensagem is a message
    // code passed to Mensagem.
    if (recusa->mensagem.isEmpty())
        MostraTexto(recusa->texto, Botoes::OK + Botoes::Critico);
    else
        Mensagem(recusa->mensagem, Botoes::OK + Botoes::Critico);
    QWidget* campo = m_codigo;
    switch (recusa->campo) {
    case CampoCodigo::Codigo:
        break;
    case CampoCodigo::Variacao:
        campo = m_variacao;
        break;
    case CampoCodigo::Periodicidade:
        campo = m_periodicidade;
        break;
    case CampoCodigo::Denominacao:
        campo = m_denominacao;
        break;
    }
    // Only a refusal by message code clears the field at fault; a refusal with its own text keeps
    // what was typed. limpaTudo clears all four fields first.
    const bool ausente = recusa->mensagem.isEmpty();
    if (recusa->limpaTudo) {
        m_denominacao->clear();
        m_periodicidade->defineCodigo({});
        m_variacao->clear();
        m_codigo->clear();
    } else if (!ausente) {
        // Only line edits are cleared; a refusal on the periodicity list keeps its choice.
        if (auto* caixa = qobject_cast<QLineEdit*>(campo))
            caixa->clear();
    }
    campo->setFocus();
    // Returning true tells the caller to stop. confirma chains the checks with ||, so the first
    // refusal ends the chain.
    return true;
}

void frmUtil_ManutCodigo::confirma() {
    if (m_estado == Estado::Grade)
        return;
    const QString receita = m_codigo->text().trimmed() + m_variacao->text().trimmed();
    // Read from the grid's current row, which is locked while editing. It is used only for
    // alterations, since in Incluir that row is just the one that was current before adding.
    const std::optional<PermissoesCodigo> permissoes = PermissoesDoTipo(valorCorrente("In_VYR"));
    const bool incluindo = m_estado == Estado::Incluir;
    QString erro;
    // Types whose denomination cannot change take a short path: only the periodicity is written,
    // and nothing at all when it is unchanged.
    if (!incluindo && permissoes && !permissoes->alteraDenominacao) {
        // A supplied code: only a new periodicity, once confirmed.
        if (m_periodicidade->codigo() != valorCorrente("In_Periodicidade")) {
            if (Mensagem(QStringLiteral("000450"), Botoes::SimNao + Botoes::Pergunta) != Resposta::Sim) {
                cancela();
                return;
            }
            // Passing std::nullopt leaves the denomination as it is.
            if (!AlteraCodigo(receitaCorrente(), m_periodicidade->codigo(), std::nullopt, &erro)) {
                MostraTexto(erro, Botoes::OK + Botoes::Critico);
                return;
            }
        }
    } else {
        // An empty code is refused before any other check.
        if (m_codigo->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("001560"), Botoes::OK + Botoes::Critico);
            m_codigo->setFocus();
            return;
        }
        // The checks run in order: the new code (only when adding), then missing fields, then the
        // denomination. Each refusal has already shown its message and moved the focus.
        if ((incluindo && trataRecusa(ConfereCodigoNovo(m_codigo->text(), m_variacao->text(), m_grupo))) ||
            trataRecusa(ConfereCamposAusentes(m_codigo->text(), m_variacao->text(), m_periodicidade->codigo(),
                                              m_denominacao->text(), incluindo)) ||
            trataRecusa(ConfereDenominacao(m_denominacao->text())))
            return;
        if (!incluindo && Mensagem(QStringLiteral("000460"), Botoes::SimNao + Botoes::Pergunta) != Resposta::Sim) {
            cancela();
            return;
        }
        // An alteration is keyed on the stored code of the current row, not on the boxes, which
        // stay closed in Alterar.
        const bool gravado = incluindo ? IncluiCodigo(receita, m_denominacao->text(), m_grupo, m_periodicidade->codigo(), &erro)
                                       : AlteraCodigo(receitaCorrente(), m_periodicidade->codigo(), m_denominacao->text(), &erro);
        if (!gravado) {
            MostraTexto(erro, Botoes::OK + Botoes::Critico);
            return;
        }
    }
    // The state goes back to Grade before linhaMudou runs, because linhaMudou ignores calls in any
    // other state.
    m_estado = Estado::Grade;
    finaliza();
    recarrega();
    // A new code is found by the text built from the boxes, and an altered one by the row's stored
    // code. If no row matches, the row that recarrega chose stays current.
    posicionaEm(incluindo ? receita : receitaCorrente());
    if (incluindo)
        Mensagem(QStringLiteral("000430"), Botoes::OK + Botoes::Informacao);
    linhaMudou();
}

void frmUtil_ManutCodigo::cancela() {
    // Nothing is written. linhaMudou refills the boxes from the current row, which discards what
    // was typed.
    m_estado = Estado::Grade;
    finaliza();
    linhaMudou();
}

void frmUtil_ManutCodigo::finaliza() {
    // Used both at construction and after each edit to restore the browsing colours, the closed
    // boxes and the grid's focus.
    ColoreCampos(this, QStringLiteral("GRID"), 4, 1);
    editando(false);
    m_grade->setFocus();
}
