#pragma once

#include "delivery/controle_zev.h"
#include "store/campos_leiaute.h"
#include "store/dicionario.h"
#include "store/linhas_em_bloco.h"
#include "store/records.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The records of the debts' part of the delivery file are most of the file and each one is
// made from its row alone: the writer lists them in the file's order, they are made on two
// threads at once, and the writer only chains their check values and writes them.

// The line bytes of a content that passed the character test, with room for its check value
// and the line's end.
QByteArray BytesDaLinha(const QString& conteudo);
// The same appended to bytes that are there already.
void AcrescentaBytesDaLinha(QByteArray& bytes, const QString& conteudo);

// One record of the debts' part, as the writer lists it.
struct RegistroPreparado {
    const FichaDicionario* ficha = nullptr;
    // The sheet's fields; null when its dictionary lines could not be read.
    const QList<CampoLeiaute>* campos = nullptr;
    LinhasEmBloco::Linha linha;
    // The rows of the debt and of the quota that are current when the record is written (a
    // default row for none): the record's key is built from them.
    LinhasEmBloco::Linha debito;
    LinhasEmBloco::Linha quota;
    // The record's fields, when the verification before the write kept them; null when they
    // are to be made here.
    QStringView corpo;
    int indiceDebito = 0; // the debt the record is written with, counting from 0
    // Where the writing goes on when this record cannot be written: past the other rows its
    // loop writes for the same owner (and their own records); -1 for the next record.
    qsizetype seFalhar = -1;

    // Made beside: where the line, with its check value and CR LF, lies among the lines of
    // its part (see ProducaoDeRegistros::linha).  None when the writer must make the record
    // itself, as ever, and tell the user what is wrong with it: a field format it does not
    // know, a character the file does not take, or a wrong length.
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    ValorDaLinha valor;
    bool feito() const { return tamanho > 0; }
};

// Makes the listed records on a thread of its own and on the thread that waits for them, in
// parts taken in the file's order.  Making touches neither the database, nor the program's
// current records, nor the screen.  The records and the declaration must outlive it.
class ProducaoDeRegistros {
public:
    ProducaoDeRegistros(std::vector<RegistroPreparado>& registros, const DadosDeclaracao& declaracao);
    ~ProducaoDeRegistros();
    ProducaoDeRegistros(const ProducaoDeRegistros&) = delete;
    ProducaoDeRegistros& operator=(const ProducaoDeRegistros&) = delete;

    // Waits until record i is made, making the next parts meanwhile.  The lines of the parts
    // before record i's are let go: the records are written in order.
    void espera(qsizetype i);
    // The line of a record made beside, once it has been waited for.
    QByteArrayView linha(qsizetype i) const;

private:
    // Takes the next part nobody has begun; false when there is none.
    bool pegaParte(qsizetype& parte);
    void fazParte(qsizetype parte);

    std::vector<RegistroPreparado>& m_registros;
    const DadosDeclaracao& m_declaracao;
    qsizetype m_partes;
    std::atomic<qsizetype> m_proximaParte{0};
    std::unique_ptr<std::atomic<bool>[]> m_feitas;
    // The lines of each part, one after the other: one buffer a part, made and let go whole,
    // so that the two threads do not take turns at each other's memory line by line.
    std::vector<QByteArray> m_linhas;
    qsizetype m_soltas = 0; // the parts let go so far
    std::mutex m_guarda;
    std::condition_variable m_feita;
    std::thread m_ajudante;
};
