-- Working database of BRAX Semestral 1.4.
--
-- Declared types carry meaning beyond SQLite's affinity: the backup writer and the
-- record loaders read them.
--   VARCHAR(n)  text of at most n characters (TEXT affinity, so codes keep leading zeros)
--   LONGTEXT    long text
--   BOOLEAN     0 or 1
--   SMALLINT    16-bit integer
--   INTEGER     32-bit integer
--   CURRENCY    exact money: an INTEGER count of ten-thousandths (1,00 is stored as 10000)
--
-- Column order of the declaration tables is part of the delivery-file format.  The layout
-- dictionary (DIC_FICHAS, DIC_LINHAS) maps the fields of each record onto a run of
-- consecutive columns, by position: Nu_Pri_Cpo_Tabela .. nu_ult_cpo_tabela, counted from 0 in
-- the row as the writer's row source returns it (for DECLARACAO the table's own columns come
-- first, so the positions are those of the table).  The import stores each field back into
-- the column at the same position.  Reordering, adding or removing a column inside a run
-- moves fields into the wrong columns: change the dictionary together with the schema (the
-- dictionary test checks every run against these tables by column name).  Columns outside
-- the runs keep the listed order of the data model.
--
-- Deleting a DECLARACAO row removes everything below it through ON DELETE CASCADE.

PRAGMA foreign_keys = ON;

------------------------------------------------------------------------------------------
-- Declaration tables
------------------------------------------------------------------------------------------

CREATE TABLE DECLARACAO (
    id_declaracao               INTEGER PRIMARY KEY AUTOINCREMENT,
    -- 1-4: the declaration identification, in the order of the record keys.
    Nu_CNPJ                     VARCHAR(14) NOT NULL,
    In_sofg                     VARCHAR(6) NOT NULL,
    In_Situacao_Especial        VARCHAR(1) NOT NULL DEFAULT '0',
    Da_Evento                   VARCHAR(8) NOT NULL DEFAULT '00000000',
    -- 5-23: the initial-data record "R01", field by field.
    Da_Periodo_Inicial          VARCHAR(4),
    Da_Periodo_Final            VARCHAR(4),
    In_Retificadora             BOOLEAN NOT NULL DEFAULT 0,
    Nu_Retificada               VARCHAR(12),
    In_PJ_Inativa               BOOLEAN NOT NULL DEFAULT 0,
    In_Forma_Tributacao_T1      VARCHAR(1),
    In_Forma_Tributacao_T2      VARCHAR(1),
    In_Qualificacao             VARCHAR(2),
    In_Balanco_Suspensao        BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes1                  BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes2                  BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes3                  BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes4                  BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes5                  BOOLEAN NOT NULL DEFAULT 0,
    In_BS_Mes6                  BOOLEAN NOT NULL DEFAULT 0,
    In_PJ_SCP                   BOOLEAN NOT NULL DEFAULT 0,
    In_RET                      BOOLEAN NOT NULL DEFAULT 0,
    In_RET_Afetacao             BOOLEAN NOT NULL DEFAULT 0,
    In_PJ_Obrigada_Ano_Anterior BOOLEAN NOT NULL DEFAULT 0,
    In_Importacao               VARCHAR(1),
    -- 25-41: the company-data record "R02".
    No_Nome_Empresarial         VARCHAR(115),
    Co_Natureza_Juridica        VARCHAR(4),
    No_Logradouro               VARCHAR(40),
    Nu_Numero                   VARCHAR(6),
    No_Complemento              VARCHAR(21),
    No_Bairro                   VARCHAR(20),
    No_Municipio                VARCHAR(50),
    Co_UF_Logradouro            VARCHAR(2),
    Nu_CEP_UF_Logradouro        VARCHAR(8),
    Nu_DDD_Logradouro           VARCHAR(4),
    Nu_Telefone                 VARCHAR(9),
    Nu_DDD_Fax                  VARCHAR(4),
    Nu_Fax                      VARCHAR(9),
    Nu_Caixa_Postal             VARCHAR(6),
    Co_UF_Caixa_Postal          VARCHAR(2),
    Nu_CEP_Caixa_Postal         VARCHAR(8),
    No_Email                    VARCHAR(115),
    In_Operacao                 INTEGER NOT NULL DEFAULT 0,
    In_Decla_Excluida           INTEGER NOT NULL DEFAULT 0
);

-- A declaration is identified by its first four columns.  The two state columns are 0 for
-- a declaration in normal state, so while an import or a restore replaces a declaration the
-- old row (marked for replacement) and the new one (in progress) may share the identity.
CREATE UNIQUE INDEX Indice_Declaracao ON DECLARACAO (
    Nu_CNPJ, In_sofg, In_Situacao_Especial, Da_Evento, In_Operacao, In_Decla_Excluida
);

CREATE TABLE REPRESENTANTE_RESPONSAVEL (
    id_declaracao                  INTEGER PRIMARY KEY
                                   REFERENCES DECLARACAO (id_declaracao) ON DELETE CASCADE,
    -- 1-18: the representatives record "R03".  The representative's address is not part
    -- of the delivery file, so it follows the run.
    No_Representante               VARCHAR(60),
    Nu_CPF_Representante           VARCHAR(11),
    Nu_DDD_Telefone_Representante  VARCHAR(4),
    Nu_Telefone_Representante      VARCHAR(9),
    Nu_Ramal_Representante         VARCHAR(5),
    Nu_DDD_Fax_Representante       VARCHAR(4),
    Nu_Fax_Representante           VARCHAR(9),
    No_Email_Representante         VARCHAR(115),
    No_Responsavel                 VARCHAR(60),
    Nu_CPF_Responsavel             VARCHAR(11),
    Nu_CRC_Responsavel             VARCHAR(15),
    Co_UF_CRC_Responsavel          VARCHAR(2),
    Nu_DDD_Telefone_Responsavel    VARCHAR(4),
    Nu_Telefone_Responsavel        VARCHAR(9),
    Nu_Ramal_Responsavel           VARCHAR(5),
    Nu_DDD_Fax_Responsavel         VARCHAR(4),
    Nu_Fax_responsavel             VARCHAR(9),
    No_Email_Responsavel           VARCHAR(115),
    No_Logradouro_Representante    VARCHAR(40),
    Nu_Numero_Representante        VARCHAR(6),
    No_Complemento_Representante   VARCHAR(21),
    No_Bairro_Representante        VARCHAR(20),
    No_Municipio_Representante     VARCHAR(50),
    Co_UF_Representante            VARCHAR(2),
    Nu_CEP_Representante           VARCHAR(8)
);

CREATE TABLE DEBITO (
    id_debito                     INTEGER PRIMARY KEY AUTOINCREMENT,
    id_declaracao                 INTEGER NOT NULL
                                  REFERENCES DECLARACAO (id_declaracao) ON DELETE CASCADE,
    -- 2-14: the debt record "R10": the debt's key in the order of the credit records'
    -- keys, then In_Tipo at the key's last position (written as "0"; the import sets it),
    -- the amount and the quota data.
    In_Grupo_Tributo              VARCHAR(2),
    Co_Receita                    VARCHAR(6),
    In_Periodicidade              VARCHAR(1),
    In_Ano_Apuracao               VARCHAR(4),
    In_Mes_Apuracao               VARCHAR(2),
    In_Dia_Apuracao               VARCHAR(2),
    Nu_CNPJ_Estabelecimento       VARCHAR(14),
    Nu_CNPJ_Incorporacao          VARCHAR(14),
    In_Tipo                       VARCHAR(1) NOT NULL DEFAULT '1',
    Va_Debito                     CURRENCY NOT NULL DEFAULT 0,
    In_saldo_quotas               BOOLEAN NOT NULL DEFAULT 0,
    "In_Balanço_Redução"          BOOLEAN NOT NULL DEFAULT 0,
    Nu_Qtd_Quotas                 VARCHAR(2),
    No_Pa                         VARCHAR(30),
    In_Trimestre_Apuracao         VARCHAR(1),
    Va_Pagamentos_DARF            CURRENCY NOT NULL DEFAULT 0,
    Va_Compensacao_Com_Darf       CURRENCY NOT NULL DEFAULT 0,
    Va_Compensacao_Sem_Darf       CURRENCY NOT NULL DEFAULT 0,
    VA_Deducao_com_darf           CURRENCY NOT NULL DEFAULT 0,
    Va_Exigibilidade_Suspensa     CURRENCY NOT NULL DEFAULT 0,
    VA_Parcelamento_Formalizado   CURRENCY NOT NULL DEFAULT 0,
    Va_Creditos_Vinculados_Quotas CURRENCY NOT NULL DEFAULT 0
);
CREATE INDEX DEBITO_id_declaracao ON DEBITO (id_declaracao, In_Tipo, In_Grupo_Tributo);
-- A debt of the declared period is unique in its declaration: the debt lists refuse a
-- repeated key before storing, and this index is the last guard.  Balances of earlier periods
-- paid in quotas (In_Tipo '2') may repeat.
CREATE UNIQUE INDEX DEBITO_chave ON DEBITO (
    id_declaracao, In_Grupo_Tributo, Co_Receita, In_Periodicidade, In_Ano_Apuracao,
    In_Mes_Apuracao, In_Dia_Apuracao, COALESCE(Nu_CNPJ_Estabelecimento, ''),
    COALESCE(Nu_CNPJ_Incorporacao, '')
) WHERE In_Tipo = '1';

CREATE TABLE QUOTA (
    id_quota                INTEGER PRIMARY KEY AUTOINCREMENT,
    id_debito               INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    -- The quota record "R30" takes only Nu_Quota, from column 10 (its key comes from the
    -- debt).  The copies of the debt's key before it follow the order of the record key.
    In_Grupo_Tributo        VARCHAR(2),
    Co_Receita              VARCHAR(6),
    In_Periodicidade        VARCHAR(1),
    In_Ano_Apuracao         VARCHAR(4),
    In_Mes_Apuracao         VARCHAR(2),
    In_Dia_Apuracao         VARCHAR(2),
    Nu_CNPJ_Estabelecimento VARCHAR(14),
    Va_Credito_Vinculados   CURRENCY NOT NULL DEFAULT 0,
    Nu_Quota                VARCHAR(2),
    Va_Pagamentos_DARF      CURRENCY NOT NULL DEFAULT 0,
    Va_Compensacao_Com_Darf CURRENCY NOT NULL DEFAULT 0,
    Va_Compensacao_Sem_Darf CURRENCY NOT NULL DEFAULT 0
);
CREATE INDEX QUOTA_id_debito ON QUOTA (id_debito);

------------------------------------------------------------------------------------------
-- Credits linked to a debt
------------------------------------------------------------------------------------------

CREATE TABLE PAGAMENTO_COM_DARF (
    id_debito           INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg          INTEGER NOT NULL,
    -- 2-11: the record "R11".
    Da_Periodo_Apuracao VARCHAR(8),
    Nu_CNPJ_DARF        VARCHAR(14),
    Co_Receita          VARCHAR(4),
    Da_Vencimento       VARCHAR(8),
    Nu_Referencia       VARCHAR(17),
    Va_Principal        CURRENCY NOT NULL DEFAULT 0,
    Va_Multa            CURRENCY NOT NULL DEFAULT 0,
    Va_Juros            CURRENCY NOT NULL DEFAULT 0,
    Va_Total_DARF       CURRENCY NOT NULL DEFAULT 0,
    Va_Pago_Debito      CURRENCY NOT NULL DEFAULT 0,
    PA_Invertido        VARCHAR(8),
    DV_Invertida        VARCHAR(8)
);
CREATE INDEX PAGAMENTO_COM_DARF_id_debito ON PAGAMENTO_COM_DARF (id_debito);

CREATE TABLE COMPENSACAO_COM_DARF (
    id_debito            INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg           INTEGER NOT NULL,
    -- 2-17: the record "R12": the DARF first, then the process, then the DARF's reference
    -- (in the record's last field before its check value).
    Da_Periodo_Apuracao  VARCHAR(8),
    Nu_CPF_CNPJ_DARF     VARCHAR(14),
    Co_Receita           VARCHAR(4),
    Da_Vencimento        VARCHAR(8),
    Va_Compensado_Debito CURRENCY NOT NULL DEFAULT 0,
    Va_Principal         CURRENCY NOT NULL DEFAULT 0,
    Va_Multa             CURRENCY NOT NULL DEFAULT 0,
    Va_Juros             CURRENCY NOT NULL DEFAULT 0,
    Va_Total_DARF        CURRENCY NOT NULL DEFAULT 0,
    In_Tipo_processo     VARCHAR(1),
    Nu_Processo          VARCHAR(24),
    In_Medida_Judicial   VARCHAR(1),
    Nu_Vara              VARCHAR(3),
    No_Municipio         VARCHAR(50),
    Co_UF                VARCHAR(2),
    Nu_Referencia        VARCHAR(10),
    PA_Invertido         VARCHAR(8)
);
CREATE INDEX COMPENSACAO_COM_DARF_id_debito ON COMPENSACAO_COM_DARF (id_debito);

CREATE TABLE COMPENSACAO_SEM_DARF (
    id_debito               INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg              INTEGER NOT NULL,
    -- 2-9: the record "R13".
    In_Origem_Credito       VARCHAR(2),
    Va_Compensado_Debito    CURRENCY NOT NULL DEFAULT 0,
    In_Tipo_processo        VARCHAR(1),
    Nu_Processo             VARCHAR(24),
    In_Medida_Judicial      VARCHAR(1),
    Nu_Vara                 VARCHAR(3),
    No_Municipio            VARCHAR(50),
    Co_UF                   VARCHAR(2),
    In_Origem_Credito_Ordem VARCHAR(2)
);
CREATE INDEX COMPENSACAO_SEM_DARF_id_debito ON COMPENSACAO_SEM_DARF (id_debito);

CREATE TABLE DEDUCAO_COM_DARF (
    id_debito           INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg          INTEGER NOT NULL,
    -- 2-10: the record "R16".
    Da_Periodo_Apuracao VARCHAR(8),
    Nu_CNPJ_DARF        VARCHAR(14),
    Co_Receita          VARCHAR(4),
    Da_Vencimento       VARCHAR(8),
    Nu_Referencia       VARCHAR(17),
    Va_Principal        CURRENCY NOT NULL DEFAULT 0,
    Va_Multa            CURRENCY NOT NULL DEFAULT 0,
    Va_Juros            CURRENCY NOT NULL DEFAULT 0,
    Va_Deducao_Debito   CURRENCY NOT NULL DEFAULT 0,
    PA_Invertido        VARCHAR(8)
);
CREATE INDEX DEDUCAO_COM_DARF_id_debito ON DEDUCAO_COM_DARF (id_debito);

CREATE TABLE SUSPENSAO (
    id_debito                 INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg                INTEGER NOT NULL,
    -- 2-17: the record "R14".  In_Motivo_Suspensao_Ordem has a field of its own that is
    -- not written (the import reads it back empty and derives it from the reason).
    Va_Suspenso_Debito        CURRENCY NOT NULL DEFAULT 0,
    In_Motivo_Suspensao       VARCHAR(1),
    In_Tipo_Suspensao         VARCHAR(1),
    In_Motivo_Suspensao_Ordem VARCHAR(2),
    Nu_Processo               VARCHAR(24),
    Nu_Vara                   VARCHAR(3),
    No_Municipio              VARCHAR(50),
    Co_UF                     VARCHAR(2),
    Co_Identificacao_Deposito VARCHAR(20),
    Da_Periodo_Apuracao       VARCHAR(8),
    Nu_CNPJ                   VARCHAR(14),
    Co_Receita                VARCHAR(4),
    Da_Vencimento             VARCHAR(8),
    Va_Principal              CURRENCY NOT NULL DEFAULT 0,
    Va_Multa                  CURRENCY NOT NULL DEFAULT 0,
    Va_Juros                  CURRENCY NOT NULL DEFAULT 0,
    PA_Invertido              VARCHAR(8)
);
CREATE INDEX SUSPENSAO_id_debito ON SUSPENSAO (id_debito);

CREATE TABLE PARCELAMENTO_FORMALIZADO (
    id_debito           INTEGER NOT NULL REFERENCES DEBITO (id_debito) ON DELETE CASCADE,
    In_Seq_Reg          INTEGER NOT NULL,
    -- 2-3: the record "R15".
    Nu_Processo         VARCHAR(24),
    Va_Parcelado_Debito CURRENCY NOT NULL DEFAULT 0
);
CREATE INDEX PARCELAMENTO_FORMALIZADO_id_debito ON PARCELAMENTO_FORMALIZADO (id_debito);

------------------------------------------------------------------------------------------
-- Credits linked to a quota
------------------------------------------------------------------------------------------

CREATE TABLE QUOTA_PAGAMENTO_COM_DARF (
    id_quota            INTEGER NOT NULL REFERENCES QUOTA (id_quota) ON DELETE CASCADE,
    In_Seq_Reg          INTEGER NOT NULL,
    -- 2-11: the record "R31".
    Da_Periodo_Apuracao VARCHAR(8),
    Nu_CNPJ_DARF        VARCHAR(14),
    Co_Receita          VARCHAR(4),
    Da_Vencimento       VARCHAR(8),
    Nu_Referencia       VARCHAR(17),
    Va_Principal        CURRENCY NOT NULL DEFAULT 0,
    Va_Multa            CURRENCY NOT NULL DEFAULT 0,
    Va_Juros            CURRENCY NOT NULL DEFAULT 0,
    Va_Total_DARF       CURRENCY NOT NULL DEFAULT 0,
    Va_Pago_Debito      CURRENCY NOT NULL DEFAULT 0,
    PA_Invertido        VARCHAR(8),
    DV_Invertida        VARCHAR(8)
);
CREATE INDEX QUOTA_PAGAMENTO_COM_DARF_id_quota ON QUOTA_PAGAMENTO_COM_DARF (id_quota);

CREATE TABLE QUOTA_COMPENSACAO_COM_DARF (
    id_quota             INTEGER NOT NULL REFERENCES QUOTA (id_quota) ON DELETE CASCADE,
    In_Seq_Reg           INTEGER NOT NULL,
    -- 2-17: the record "R32": the DARF first, then the process, then the DARF's reference
    -- (in the record's last field before its check value).
    Da_Periodo_Apuracao  VARCHAR(8),
    Nu_CPF_CNPJ_DARF     VARCHAR(14),
    Co_Receita           VARCHAR(4),
    Da_Vencimento        VARCHAR(8),
    Va_Compensado_Debito CURRENCY NOT NULL DEFAULT 0,
    Va_Principal         CURRENCY NOT NULL DEFAULT 0,
    Va_Multa             CURRENCY NOT NULL DEFAULT 0,
    Va_Juros             CURRENCY NOT NULL DEFAULT 0,
    Va_Total_DARF        CURRENCY NOT NULL DEFAULT 0,
    In_Tipo_processo     VARCHAR(1),
    Nu_Processo          VARCHAR(24),
    In_Medida_Judicial   VARCHAR(1),
    Nu_Vara              VARCHAR(3),
    No_Municipio         VARCHAR(50),
    Co_UF                VARCHAR(2),
    Nu_Referencia        VARCHAR(10),
    PA_Invertido         VARCHAR(8)
);
CREATE INDEX QUOTA_COMPENSACAO_COM_DARF_id_quota ON QUOTA_COMPENSACAO_COM_DARF (id_quota);

CREATE TABLE QUOTA_COMPENSACAO_SEM_DARF (
    id_quota                INTEGER NOT NULL REFERENCES QUOTA (id_quota) ON DELETE CASCADE,
    In_Seq_Reg              INTEGER NOT NULL,
    -- 2-9: the record "R33".
    In_Origem_Credito       VARCHAR(2),
    Va_Compensado_Debito    CURRENCY NOT NULL DEFAULT 0,
    In_Tipo_processo        VARCHAR(1),
    Nu_Processo             VARCHAR(24),
    In_Medida_Judicial      VARCHAR(1),
    Nu_Vara                 VARCHAR(3),
    No_Municipio            VARCHAR(50),
    Co_UF                   VARCHAR(2),
    In_Origem_Credito_Ordem VARCHAR(2)
);
CREATE INDEX QUOTA_COMPENSACAO_SEM_DARF_id_quota ON QUOTA_COMPENSACAO_SEM_DARF (id_quota);

------------------------------------------------------------------------------------------
-- Findings of the last verification or import, and record keys of the last import
------------------------------------------------------------------------------------------

CREATE TABLE ERRO (
    id_declaracao            INTEGER,
    Nu_Botao                 VARCHAR(2),
    No_Pasta                 VARCHAR(50),
    Nu_Ficha                 VARCHAR(2),
    NO_FICHA                 VARCHAR(120),
    Nu_Mensagem              VARCHAR(6),
    In_Mensagem              VARCHAR(1),
    No_Mensagem              LONGTEXT,
    No_Pa                    VARCHAR(30),
    No_Pa_Invertido          VARCHAR(30),
    In_Grupo_Tributo         VARCHAR(2),
    co_grupo_tributo         VARCHAR(30),
    Co_Receita               VARCHAR(6),
    Nu_CNPJ_Estabelecimento  VARCHAR(14),
    Nu_CNPJ_Incorporacao     VARCHAR(14),
    NO_CREDITO               LONGTEXT,
    In_Tipo_Formato_Mensagem VARCHAR(2),
    Nu_Quota                 VARCHAR(2),
    Nu_Imovel                VARCHAR(10),
    Co_Sequencia             VARCHAR(10)
);

CREATE TABLE Chaves_TXT (
    Co_Chave      VARCHAR(255) NOT NULL,
    Id_Declaracao INTEGER NOT NULL REFERENCES DECLARACAO (id_declaracao) ON DELETE CASCADE
);
-- The duplicate check looks a key up within one declaration: with the key alone indexed,
-- SQLite may pick the declaration index and walk every key read so far.
CREATE INDEX Chaves_TXT_Co_Chave ON Chaves_TXT (Co_Chave, Id_Declaracao);
CREATE INDEX Chaves_TXT_Id_Declaracao ON Chaves_TXT (Id_Declaracao);

------------------------------------------------------------------------------------------
-- Reference tables
------------------------------------------------------------------------------------------

CREATE TABLE HEADER (
    Versao       VARCHAR(11) NOT NULL,
    AnoExercicio VARCHAR(4) NOT NULL
);

CREATE TABLE TRIBUTO_GRUPO (
    In_Grupo_Tributo VARCHAR(2) PRIMARY KEY,
    Co_Grupo_Tributo VARCHAR(30) NOT NULL,
    No_Grupo_Tributo VARCHAR(120) NOT NULL
);

CREATE TABLE TRIBUTO (
    Co_Receita       VARCHAR(6) PRIMARY KEY,
    No_Receita       VARCHAR(200) NOT NULL,
    In_Grupo_Tributo VARCHAR(2) NOT NULL,
    In_Periodicidade VARCHAR(1) NOT NULL,
    In_VYR           VARCHAR(1) NOT NULL DEFAULT '1',
    co_grupo_tributo VARCHAR(30)
);
CREATE INDEX TRIBUTO_In_Grupo_Tributo ON TRIBUTO (In_Grupo_Tributo, Co_Receita);

-- Rebuilt by the summary sheet; ships with its twelve rows.
CREATE TABLE wResumo (
    in_Grupo           VARCHAR(2) PRIMARY KEY,
    Co_grupo           VARCHAR(30),
    Asterix            VARCHAR(1),
    Va_Debito          CURRENCY,
    Va_Credito         CURRENCY,
    Va_Saldo           CURRENCY,
    Va_Saldo_em_Quotas CURRENCY
);

CREATE TABLE CB_MENSAGENS (
    CO_MENSAGEM VARCHAR(6) PRIMARY KEY,
    IN_MENSAGEM VARCHAR(1) NOT NULL,
    No_Mensagem LONGTEXT NOT NULL
);

CREATE TABLE CB_UF (
    Co_UF VARCHAR(2) PRIMARY KEY,
    No_UF VARCHAR(30) NOT NULL
);

-- Each group of natures has a heading row with the code "0000".
CREATE TABLE CB_NATUREZA_JURIDICA (
    Co_Natureza_Juridica       VARCHAR(4) NOT NULL,
    No_Natureza_Juridica       VARCHAR(110) NOT NULL,
    Id_Grupo_Natureza_Juridica INTEGER NOT NULL,
    PRIMARY KEY (Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica)
);

CREATE TABLE CB_QUALIFICACAO (
    In_Qualificacao VARCHAR(2) PRIMARY KEY,
    No_Qualificacao VARCHAR(120) NOT NULL,
    In_Ordem        INTEGER NOT NULL
);

CREATE TABLE CB_FORMA_TRIBUTACAO (
    In_Tributacao VARCHAR(1) PRIMARY KEY,
    No_Tributacao VARCHAR(80) NOT NULL
);

CREATE TABLE CB_ORIGEM_CREDITO (
    In_Origem VARCHAR(2) PRIMARY KEY,
    No_Origem VARCHAR(120) NOT NULL,
    In_Ordem  VARCHAR(2) NOT NULL
);

CREATE TABLE CB_MEDIDA_JUDICIAL (
    In_Medida VARCHAR(1) PRIMARY KEY,
    No_Medida VARCHAR(80) NOT NULL
);

CREATE TABLE CB_TIPO_PROCESSO (
    In_Tipo  VARCHAR(1) PRIMARY KEY,
    No_Tipo  VARCHAR(80) NOT NULL,
    In_Ordem INTEGER NOT NULL
);

CREATE TABLE CB_MOTIVO_SUSPENSAO (
    In_Tipo             VARCHAR(2) PRIMARY KEY,
    In_Motivo_Suspensao VARCHAR(1) NOT NULL,
    No_Tipo             VARCHAR(120) NOT NULL,
    In_Ordem            VARCHAR(2) NOT NULL
);

CREATE TABLE CB_SITUACAO (
    In_Situacao        VARCHAR(1) PRIMARY KEY,
    No_Situacao        VARCHAR(40) NOT NULL,
    No_Situacao_ArqGer VARCHAR(20) NOT NULL
);

CREATE TABLE CB_PAMES (
    In_Mes          VARCHAR(2) PRIMARY KEY,
    No_NoMes        VARCHAR(12) NOT NULL,
    in_bimestre     VARCHAR(1),
    In_Trimestre    VARCHAR(1),
    in_quadrimestre VARCHAR(1),
    in_semestre     VARCHAR(1),
    in_seq_mes      VARCHAR(2),
    In_UltDia       VARCHAR(2)
);

CREATE TABLE CB_PADIA (
    In_PAdia VARCHAR(1) NOT NULL,
    Co_PaDia VARCHAR(3) NOT NULL,
    No_PADia VARCHAR(40) NOT NULL,
    No_NoMes VARCHAR(12)
);

CREATE TABLE CB_PERIODICIDADE (
    In_Periodicidade VARCHAR(1) PRIMARY KEY,
    No_Periodicidade VARCHAR(20) NOT NULL,
    In_Ordem         INTEGER NOT NULL
);

CREATE TABLE CB_DCP_PROX_ANO (
    In_Codigo    VARCHAR(2) PRIMARY KEY,
    No_Descricao VARCHAR(80) NOT NULL
);

CREATE TABLE CB_DCP_TRIMESTRE (
    In_Codigo    VARCHAR(2) PRIMARY KEY,
    No_Descricao VARCHAR(80) NOT NULL
);

CREATE TABLE CB_ATIVIDADE_ECONOMICA (
    Co_Atividade VARCHAR(7) PRIMARY KEY,
    No_Atividade VARCHAR(150) NOT NULL
);

------------------------------------------------------------------------------------------
-- Data dictionary
------------------------------------------------------------------------------------------

CREATE TABLE DIC_PASTAS (
    Nu_Pasta VARCHAR(2) PRIMARY KEY,
    No_Pasta VARCHAR(50) NOT NULL
);

CREATE TABLE DIC_FICHAS (
    Nu_Ficha                   VARCHAR(2) PRIMARY KEY,
    Nu_Pasta                   VARCHAR(2) NOT NULL,
    In_Mensal_Trimestral_Anual VARCHAR(1),
    No_Descricao               VARCHAR(120),
    No_Descricao_Impressao     VARCHAR(120),
    Nu_Max_Colunas             SMALLINT,
    Nu_Max_Linhas              SMALLINT,
    Nu_Pri_Col_Captacaocol1    SMALLINT,
    Nu_Ult_Col_Captacaocol1    SMALLINT,
    Nu_Pri_Lin_Util_col1       SMALLINT,
    Nu_Ult_Lin_Util_col1       SMALLINT,
    Nu_Pri_Lin_Foco_col1       SMALLINT,
    Nu_Pri_Col_Captacaocol2    SMALLINT,
    Nu_Ult_Col_Captacaocol2    SMALLINT,
    Nu_Pri_Lin_Util_col2       SMALLINT,
    Nu_Ult_Lin_Util_col2       SMALLINT,
    Nu_Pri_Lin_Foco_col2       SMALLINT,
    Nu_Pri_Col_Captacaocol3    SMALLINT,
    Nu_Ult_Col_Captacaocol3    SMALLINT,
    Nu_Pri_Lin_Util_col3       SMALLINT,
    Nu_Ult_Lin_Util_col3       SMALLINT,
    Nu_Pri_Lin_Foco_col3       SMALLINT,
    Ds_Cabec_Col1              VARCHAR(60),
    Ds_Cabec_Col2              VARCHAR(60),
    Ds_Cabec_Col3              VARCHAR(60),
    No_Tabela                  VARCHAR(40),
    Nu_Tamanho_Registro        SMALLINT,
    Nu_Pri_Cpo_Tabela          SMALLINT,
    nu_ult_cpo_tabela          SMALLINT,
    Nu_Pri_Cpo_Layout          SMALLINT,
    Nu_Ult_Cpo_Layout          SMALLINT,
    Nu_Seq_Apresentacao        SMALLINT,
    Nu_Qtd_Colunas             SMALLINT
);

CREATE TABLE DIC_LINHAS (
    Nu_Ficha             VARCHAR(2) NOT NULL,
    Nu_Linha_Corrida     SMALLINT NOT NULL,
    Nu_Ordem_Layout      SMALLINT,
    In_Tipo_Apresentacao VARCHAR(1),
    Nu_Pos_Inicial       SMALLINT,
    Nu_Pos_Final         SMALLINT,
    Nu_Tamanho           SMALLINT,
    In_Captacao_Col1     VARCHAR(1),
    In_Valor_Col1        VARCHAR(120),
    Co_FormatoCol1       SMALLINT,
    In_Captacao_Col2     VARCHAR(1),
    In_Valor_Col2        VARCHAR(120),
    Co_FormatoCol2       SMALLINT,
    In_Captacao_Col3     VARCHAR(1),
    In_Valor_Col3        VARCHAR(120),
    Co_FormatoCol3       SMALLINT,
    -- What the field holds: the import shows it beside a faulty field's number, and the
    -- published layout of the delivery file is generated from it.
    No_Descricao         VARCHAR(120),
    PRIMARY KEY (Nu_Ficha, Nu_Linha_Corrida)
);

CREATE TABLE DIC_SIMBOLO (
    Co_Simbolo INTEGER PRIMARY KEY,
    No_Simbolo VARCHAR(60) NOT NULL
);

CREATE TABLE DIC_MASCARA (
    Co_Mascara INTEGER PRIMARY KEY,
    No_Mascara VARCHAR(60) NOT NULL
);
