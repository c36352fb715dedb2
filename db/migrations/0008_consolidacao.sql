-- Consolidated bookkeeping of a closing (companies, account mappings, eliminated values), the
-- entries attached to a closing as extemporaneous, and the session's posting inconsistencies.

-- Companies a closing consolidates, the closing's own company among them. The company code is
-- not a foreign key: the screen lets a code of 0 or less through unchecked. Dates and
-- percentages come from the closing and the user's input and may be empty; a period may end
-- before it starts (only its lying inside the closing is checked, by the screen).
create table norva_fis.ecd_empresa_consolidada (
    id_ecd_empresa_consolidada  bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    codigo_empresa              integer,
    data_inicial                date,
    data_final                  date,
    participacao                numeric(12, 4) default 0,      -- percent, 100 = whole
    percentual_consolidacao     numeric(12, 4) default 0       -- percent, 100 = whole
);
create index ecd_empresa_consolidada_apuracao
    on norva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa);
create sequence norva_fis.sq_ecd_empresa_consolidada
    owned by norva_fis.ecd_empresa_consolidada.id_ecd_empresa_consolidada;

-- Mapping of an analytic account of the closing's chart to an account of another company.
-- Key 0 is never stored: the screen shows the account's automatic self-mapping under it.
create table norva_fis.ecd_conta_consolidada (
    id_ecd_conta_consolidada    bigint primary key check (id_ecd_conta_consolidada > 0),
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    codigo_conta_contabil       integer not null
                                references norva_fis.conta_contabil (codigo_conta_contabil),
    codigo_empresa              integer,
    conta_consolidada           integer not null
                                references norva_fis.conta_contabil (codigo_conta_contabil)
);
create index ecd_conta_consolidada_apuracao_conta
    on norva_fis.ecd_conta_consolidada (id_apuracao_contabil, codigo_conta_contabil);
create index ecd_conta_consolidada_conta_consolidada
    on norva_fis.ecd_conta_consolidada (conta_consolidada);
create sequence norva_fis.sq_ecd_conta_consolidada
    owned by norva_fis.ecd_conta_consolidada.id_ecd_conta_consolidada;

-- Amounts eliminated in the consolidation, per account of the closing's chart. Nothing is
-- checked when a row is stored, so participant, counter account, amount and side may be empty.
create table norva_fis.ecd_valor_eliminado (
    id_ecd_valor_eliminado      bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    codigo_conta_contabil       integer not null
                                references norva_fis.conta_contabil (codigo_conta_contabil),
    empresa_participante        integer,
    contra_partida              integer references norva_fis.conta_contabil (codigo_conta_contabil),
    valor                       numeric(18, 2),
    tipo                        char(1) check (tipo in ('D', 'C'))
);
create index ecd_valor_eliminado_apuracao_conta
    on norva_fis.ecd_valor_eliminado (id_apuracao_contabil, codigo_conta_contabil);
create index ecd_valor_eliminado_apuracao_contra_partida
    on norva_fis.ecd_valor_eliminado (id_apuracao_contabil, contra_partida);
create sequence norva_fis.sq_ecd_valor_eliminado
    owned by norva_fis.ecd_valor_eliminado.id_ecd_valor_eliminado;

-- An entry of an earlier period reported with a closing; an entry belongs to one closing at
-- most. The entry itself is never changed, and it cannot be deleted while it is reported.
create table norva_fis.lancamento_extemporaneo (
    id_lancamento_extemporaneo  bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    id_lancamento_contabil      bigint not null unique
                                references norva_fis.lancamento_contabil (id_lancamento_contabil),
    motivo                      text
);
create index lancamento_extemporaneo_apuracao
    on norva_fis.lancamento_extemporaneo (id_apuracao_contabil);
create sequence norva_fis.sq_lancamento_extemporaneo
    owned by norva_fis.lancamento_extemporaneo.id_lancamento_extemporaneo;

-- Inconsistencies of every session; each session reaches only its own through
-- norva_fis.inconsistencia_contabilizacao, so the screens' unconditional DELETE and SELECT i.*
-- stay as they are. Unlogged: the rows live only as long as the session that shows them.
create unlogged table norva_fis.inconsistencia_contabilizacao_sessao (
    sessao          text not null default norva.sessao_atual(),
    codigo_empresa  integer,
    data            date,
    chave           varchar(100),   -- key of the failing document (the entry id for the journal)
    especie         varchar(50),    -- kind of inconsistency
    documento       varchar(100),
    descricao_erro  text
);
create index inconsistencia_contabilizacao_sessao_data
    on norva_fis.inconsistencia_contabilizacao_sessao (sessao, data, especie);

create view norva_fis.inconsistencia_contabilizacao with (security_barrier) as
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from norva_fis.inconsistencia_contabilizacao_sessao
     where sessao = norva.sessao_atual()
    with cascaded check option;
