#pragma once

#include "store/consulta_sql.h"

#include <QStringList>

#include <future>
#include <memory>

class ContextoVerificacao;
class VerificacaoGravacao;

// The tables of credits and quotas that the measuring reads, in the order it reads them (from
// the layout dictionary; none when it cannot be read).  A run starts reading them beside it
// before anything else.
QStringList TabelasDaMedicao();
// The read of the declaration's debts that the measuring walks (and the writer after it), in
// the order the file carries them.
ConsultaSQL DebitosDaMedicao(int idDeclaracao);

// Every value the delivery file carries, measured as the writer builds it: a stored text with
// a character the file does not carry both ways (the writer writes it, the import reads it
// back), a text longer than its column, or a field whose text does not fit its width in the
// record, is an error of its sheet and field.  So a declaration that passes the verification
// can always be written, and what is written can be imported.
//
// The measuring runs beside the run's other families: made early in the run, it reads what it
// needs from the database and goes on on a thread of its own, touching neither the database
// nor the context; conclui() measures the debts the thread has not begun yet, waits for it and
// writes its findings through the context, in the order they were found.  When the run's
// reads keep the records' fields (LinhasDaDeclaracao::guardaCorpos), the fields it measured
// are kept there for the write.  The context must outlive it.
class GravacaoEmVerificacao {
public:
    explicit GravacaoEmVerificacao(ContextoVerificacao& contexto);
    ~GravacaoEmVerificacao();
    GravacaoEmVerificacao(const GravacaoEmVerificacao&) = delete;
    GravacaoEmVerificacao& operator=(const GravacaoEmVerificacao&) = delete;

    void conclui();

private:
    std::unique_ptr<VerificacaoGravacao> m_verificacao;
    std::future<void> m_medicao;
};
