#pragma once

#include "store/corpos_registros.h"
#include "store/linhas_em_bloco.h"

#include <QSqlError>
#include <QString>

#include <QStringList>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Who owns the rows of a credit or quota table: the owner's column (the debt, or the quota
// for a quota's credits) and the query of a declaration's owners, its identifier bound as :id.
struct DonosDaTabela {
    QString coluna;
    QString consulta;
};
DonosDaTabela DonosNaDeclaracao(const QString& tabela);

// The rows of a declaration's credit and quota tables, each table read once with all its rows
// and kept by owner (the debt, or the quota for a quota's credits) in the order they were
// stored.  One run that verifies a declaration and then writes it hands the same reads to
// both, so that no table is read twice; nothing in the declaration may change meanwhile.
class LinhasDaDeclaracao {
public:
    explicit LinhasDaDeclaracao(int idDeclaracao) : m_idDeclaracao(idDeclaracao) {}
    ~LinhasDaDeclaracao();
    LinhasDaDeclaracao(const LinhasDaDeclaracao&) = delete;
    LinhasDaDeclaracao& operator=(const LinhasDaDeclaracao&) = delete;

    int idDeclaracao() const { return m_idDeclaracao; }
    // The rows of a table; null when it cannot be read, with the error in *erro (a later call
    // tries again).  The rows stay where they are while this lives.
    const LinhasPorDono* tabela(const QString& tabela, QSqlError* erro = nullptr);
    // The rows of another read of the declaration (its debts, say), kept under its text and
    // values; null when it fails, as above.
    const LinhasEmBloco* bloco(const ConsultaSQL& consulta, QSqlError* erro = nullptr);
    // Keeps rows found otherwise as the rows of a read, for bloco() to give; rows already
    // read for it are kept instead.
    void guardaBloco(const ConsultaSQL& consulta, LinhasEmBloco linhas);

    // Starts reading tables that tabela() will be asked for, in that order, on a second
    // connection and a thread of its own, from the last towards the first; tabela() reads
    // itself the tables that thread has not begun and waits for the one it is reading.  So
    // the two meet halfway.  The thread reads the blocks given first, before any table, and
    // bloco() waits for them likewise.  What the thread cannot read is read by tabela() and
    // bloco() as ever.  The second connection sees what is stored: only for tables that the
    // program's connection has not changed in its open transaction.
    void antecipa(const QStringList& tabelas, const QList<ConsultaSQL>& blocos = {});
    // Waits until the thread has read every table it was given that tabela() did not take.
    void concluiLeitura();
    // Without waiting: whether a table is read and kept, and whether the thread is reading it
    // now (tabela() would wait for it).
    bool lida(const QString& tabela);
    bool emLeituraAoLado(const QString& tabela);

    // The fields of the records that a verification's measuring makes, kept for the write
    // that follows it in the same run: only when asked for before the verification (null
    // otherwise, and nothing is kept).
    void guardaCorpos() { m_guardaCorpos = true; }
    CorposDosRegistros* corpos() { return m_guardaCorpos ? &m_corpos : nullptr; }

private:
    // A read to make: a table, kept by owner, or a block, kept as read.
    struct Leitura {
        QString chave; // the table's name, or the block's text and values
        ConsultaSQL consulta;
        QString colunaDono; // empty for a block
    };
    // Takes a read out of the thread's list, once the thread is not reading it; true when it
    // was read meanwhile and is kept under its key.
    template <typename Mapa>
    bool esperaOuTira(const QString& chave, const Mapa& lidas);
    void leAoLado(const QString& arquivo);
    void encerraLeitor();

    int m_idDeclaracao;
    bool m_guardaCorpos = false;
    CorposDosRegistros m_corpos;
    std::map<QString, std::unique_ptr<LinhasPorDono>> m_tabelas;
    std::map<QString, std::unique_ptr<LinhasEmBloco>> m_blocos;

    // The reading beside; m_guarda guards both maps and the two fields below while it runs.
    std::mutex m_guarda;
    std::condition_variable m_lida;
    QList<Leitura> m_aLer;   // not yet begun by either side; the thread takes from the end
    QString m_emLeitura;     // the key of the one the thread is reading
    bool m_parar = false;
    std::thread m_leitor;
};
