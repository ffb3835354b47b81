#pragma once

#include "backup/formato_copia.h"

#include <QString>
#include <optional>

// Writing the backup copy of a declaration into the folder the user chose: one file per
// declaration, in a subfolder named by the company's CNPJ root, "BRAXS14COPSEG00", "...01"
// and so on.

// What identifies a declaration, in a copy as in the database.
struct IdentificacaoCopia {
    QString cnpj;
    QString sofg;
    QString situacao;
    QString evento;
    std::optional<bool> retificadora; // a copy may not tell
    QString nomeEmpresarial;
};

// The declaration's identification as stored; nothing when it does not exist.
std::optional<IdentificacaoCopia> IdentificacaoDaDeclaracao(int idDeclaracao);
// The identification carried by a copy's declaration line.
std::optional<IdentificacaoCopia> IdentificacaoDaLinha(const TabelaCopia& declaracao, const QByteArray& linha,
                                                       const QString& versao = {});

// The copy's bytes: header, the declaration and everything below it, the user-maintained
// revenue codes its debts use, trailer; the check value in the header.
std::optional<QByteArray> MontaCopiaSeguranca(int idDeclaracao, const QList<TabelaCopia>& tabelas,
                                              QString* erro = nullptr);

// "<folder>/<first 8 digits of the CNPJ>".
QString PastaDaEmpresa(const QString& pastaEscolhida, const QString& cnpj);
// A copy of the same declaration already in the company's folder (its path), or empty.
QString CopiaDaMesmaDeclaracao(const QString& pastaEmpresa, const IdentificacaoCopia& declaracao,
                               const TabelaCopia& tabelaDeclaracao);
// The first free name: "BRAXS14COPSEG00", "BRAXS14COPSEG01", ...; empty when all 100 are taken.
QString ProximoNomeCopia(const QString& pastaEmpresa);

// The folder itself when it exists, else its nearest existing parent: where the volume it
// will be on is told.
QString PastaExistenteMaisProxima(const QString& pasta);

enum class ResultadoGravacaoCopia { Gravada, SemEspaco, Falhou };
// Writes the content whole at the path (creating the company's folder), or nothing: the free
// space is checked first (the file being replaced counts as free), and the file takes its
// name only once every byte is on disk, so an older copy of that name survives a failure.
ResultadoGravacaoCopia GravaArquivoCopia(const QString& caminho, const QByteArray& conteudo, QString* erro = nullptr);
