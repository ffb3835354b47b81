#pragma once

class ContextoVerificacao;

// Every value the delivery file carries, measured as the writer builds it: a stored text with
// a character the file does not carry both ways (the writer writes it, the import reads it
// back), a text longer than its column, or a field whose text does not fit its width in the
// record, is an error of its sheet and field.  So a declaration that passes the verification
// can always be written, and what is written can be imported.
void VerificaGravacao(ContextoVerificacao& contexto);
