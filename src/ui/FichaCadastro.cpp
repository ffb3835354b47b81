/*
 * Specialises Ficha for one row, selected by a key column and a value computed at each load. On
 * DECLARACAO it copies each written row into RegDeclaracao. On destruction it copies the current
 * row there as well and saves a copy.
 */
#include "ui/FichaCadastro.h"

#include "base/messages.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/TelaConvencoes.h"
#include "ui/VinculoLinha.h"

#include <QSqlRecord>
#include <QSqlTableModel>

// Keyed by id_declaracao; the lambda reads the open declaration's id at each load, not once.
FichaCadastro::FichaCadastro(const QString& tabela, QWidget* parent)
    : FichaCadastro(tabela, QStringLiteral("id_declaracao"), [] { return RegDeclaracao()->id; },
                    parent) {}

FichaCadastro::FichaCadastro(const QString& tabela, const QString& colunaChave,
                             std::function<int()> identificador, QWidget* parent)
    : Ficha(tabela, parent), m_declaracao(tabela == u"DECLARACAO"), m_colunaChave(colunaChave),
      m_identificador(std::move(identificador)) {
    convencoes()->defineFichaCadastro(true);
    if (m_declaracao) {
        connect(vinculo(), &VinculoLinha::gravada, this, [this] {
            RegDeclaracao().carrega(vinculo()->modelo()->record(vinculo()->linha()));
        });
    }
}

FichaCadastro::~FichaCadastro() {
    // This runs only when the model holds a row, so a sheet that closes with nothing loaded leaves
    // the declaration as it was.
    if (m_declaracao && vinculo()->modelo()->rowCount() > 0) {
        RegDeclaracao().carrega(vinculo()->modelo()->record(vinculo()->linha()));
        RegDeclaracao().guardaCopia();
    }
}

bool FichaCadastro::selecionaLinha() {
    return vinculo()->selecionaPorChave(m_colunaChave, m_identificador());
}

void FichaCadastro::mostraErro(const QString& codigo) const {
    Mensagem(codigo, Botoes::OK + Botoes::Critico, {titulo()});
}

bool FichaCadastro::mostraAviso(const QString& codigo, const QStringList& valores) const {
    // True only for an OK answer.
    return Mensagem(codigo, Botoes::OK + Botoes::Informacao, valores) == Resposta::OK;
}

