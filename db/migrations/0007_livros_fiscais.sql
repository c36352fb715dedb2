-- The three tax books of a real-profit closing: LALUR (IRPJ, ECF M300-M312), LACS (CSLL,
-- M350-M362) and L210 (cost composition), their line catalogues, the Part B accounts of both
-- taxes (M010) and the revenue service's standard Part B codes.
--
-- A book holds one row per catalogue line and period of a closing; only the period routines
-- insert those rows. Lines are addressed by the number in their code, so a code is unique in
-- its catalogue. Everything hangs from the closing and goes with it.

-- Line catalogues, loaded from the ECF dynamic tables (M300A, M350A, L210A).
-- tipo: R label (no value), E editable, CA computed but alterable, CNA computed not alterable.
-- tipo_lancamento: A addition, E exclusion, P loss compensation, L profit, R title line; the
-- LACS leaves it empty on lines read as exclusions.
create table norva_fis.tipo_lancamento_lalur (
    id_tipo_lancamento_lalur    bigint primary key,
    codigo_lancamento           varchar(20) not null unique,
    descricao_lancamento        text,
    tipo                        varchar(3) not null check (tipo in ('R', 'E', 'CA', 'CNA')),
    tipo_lancamento             char(1) check (tipo_lancamento in ('A', 'E', 'P', 'L', 'R'))
);
create sequence norva_fis.sq_tipo_lancamento_lalur
    owned by norva_fis.tipo_lancamento_lalur.id_tipo_lancamento_lalur;

create table norva_fis.tipo_lancamento_lacs (
    id_tipo_lancamento_lacs     bigint primary key,
    codigo_lancamento           varchar(20) not null unique,
    descricao_lancamento        text,
    tipo                        varchar(3) not null check (tipo in ('R', 'E', 'CA', 'CNA')),
    tipo_lancamento             char(1) check (tipo_lancamento in ('A', 'E', 'P', 'L', 'R'))
);
create sequence norva_fis.sq_tipo_lancamento_lacs
    owned by norva_fis.tipo_lancamento_lacs.id_tipo_lancamento_lacs;

create table norva_fis.tipo_lancamento_l210 (
    id_tipo_lancamento_l210     bigint primary key,
    codigo_lancamento           varchar(20) not null unique,
    descricao_lancamento        text,
    tipo                        varchar(3) not null check (tipo in ('R', 'E', 'CA', 'CNA'))
);
create sequence norva_fis.sq_tipo_lancamento_l210
    owned by norva_fis.tipo_lancamento_l210.id_tipo_lancamento_l210;

-- Standard Part B codes; a code may come back in a later version of the table with a new
-- validity, so it is unique only together with its start.
create table norva_fis.apuracao_lalur_tabela_rfb (
    id_apuracao_lalur_tabela_rfb    bigint primary key,
    codigo_tabela_rfb               varchar(20) not null,
    descricao                       text,
    tributo                         char(1) check (tributo in ('I', 'C', 'A')),
    data_inicio_vigencia            date not null,
    data_fim_vigencia               date,
    unique (codigo_tabela_rfb, data_inicio_vigencia),
    check (data_fim_vigencia is null or data_fim_vigencia >= data_inicio_vigencia)
);
create sequence norva_fis.sq_apuracao_lalur_tabela_rfb
    owned by norva_fis.apuracao_lalur_tabela_rfb.id_apuracao_lalur_tabela_rfb;

-- Part B accounts of a closing, both taxes (tipo_tributo I = IRPJ/LALUR, C = CSLL/LACS; the ECF
-- reads an empty one as I). Their ids come from the sequence of the LALUR account links.
-- An e-Lalur/e-Lacs code names one account per tax of the closing; the copy of a period to
-- another closing finds the destination's account by it.
create table norva_fis.apuracao_lalur_contas_parteb (
    id_lalur_contas_parteb          bigint primary key,
    id_apuracao_contabil            bigint not null
                                    references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                    on delete cascade,
    codigo_conta                    varchar(60) not null,
    descricao                       text,
    data_criacao                    date,
    id_apuracao_lalur_tabela_rfb    bigint
                                    references norva_fis.apuracao_lalur_tabela_rfb (id_apuracao_lalur_tabela_rfb),
    data_limite                     date,
    saldo_inicial                   numeric(18, 2),
    tipo                            char(1) check (tipo in ('D', 'C')),
    cnpj                            varchar(14),   -- digits only
    tipo_tributo                    char(1) check (tipo_tributo in ('I', 'C'))
);
create unique index apuracao_lalur_contas_parteb_codigo
    on norva_fis.apuracao_lalur_contas_parteb
       (id_apuracao_contabil, (coalesce(tipo_tributo, 'I')), codigo_conta);
create index apuracao_lalur_contas_parteb_rfb
    on norva_fis.apuracao_lalur_contas_parteb (id_apuracao_lalur_tabela_rfb);

-- LALUR (M300) period rows; the key orders the grids, the totals, the ECF and the period
-- routines (closing, period, line).
create table norva_fis.apuracao_lalur (
    id_apuracao_lalur           bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    data_inicial                date not null,
    data_final                  date not null,
    id_tipo_lancamento_lalur    bigint not null
                                references norva_fis.tipo_lancamento_lalur (id_tipo_lancamento_lalur),
    valor                       numeric(18, 2),
    historico                   varchar(500),
    check (data_final >= data_inicial),
    unique (id_apuracao_contabil, data_inicial, data_final, id_tipo_lancamento_lalur)
);
create sequence norva_fis.sq_apuracao_lalur owned by norva_fis.apuracao_lalur.id_apuracao_lalur;

-- M310: ledger accounts supporting a LALUR line. The sequence also numbers the Part B accounts.
create table norva_fis.apuracao_lalur_contas (
    id_apuracao_lalur_contas    bigint primary key,
    id_apuracao_lalur           bigint not null
                                references norva_fis.apuracao_lalur (id_apuracao_lalur)
                                on delete cascade,
    codigo_conta_contabil       integer not null
                                references norva_fis.conta_contabil (codigo_conta_contabil),
    valor                       numeric(18, 2),
    tipo                        char(1) check (tipo in ('D', 'C'))
);
create index apuracao_lalur_contas_linha
    on norva_fis.apuracao_lalur_contas (id_apuracao_lalur, codigo_conta_contabil);
create sequence norva_fis.sq_apuracao_lalur_contas
    owned by norva_fis.apuracao_lalur_contas.id_apuracao_lalur_contas;

-- M312: journal entries of an M310 account, one row per item of the entry on the account (so
-- no uniqueness). A removed entry can no longer be reported and takes its rows along.
create table norva_fis.apuracao_lalur_lancamentos (
    id_apuracao_lalur_lancamentos   bigint primary key,
    id_apuracao_lalur_contas        bigint not null
                                    references norva_fis.apuracao_lalur_contas (id_apuracao_lalur_contas)
                                    on delete cascade,
    numero_lancamento               bigint
                                    references norva_fis.lancamento_contabil (id_lancamento_contabil)
                                    on delete cascade
);
create index apuracao_lalur_lancamentos_conta
    on norva_fis.apuracao_lalur_lancamentos (id_apuracao_lalur_contas, numero_lancamento);
create index apuracao_lalur_lancamentos_numero
    on norva_fis.apuracao_lalur_lancamentos (numero_lancamento);
create sequence norva_fis.sq_apuracao_lalur_lancamentos
    owned by norva_fis.apuracao_lalur_lancamentos.id_apuracao_lalur_lancamentos;

-- M305: Part B entries of a LALUR line (accounts of tax I).
create table norva_fis.apuracao_lalur_lanc_parteb (
    id_apuracao_lalur_lanc_parteb   bigint primary key,
    id_apuracao_lalur               bigint not null
                                    references norva_fis.apuracao_lalur (id_apuracao_lalur)
                                    on delete cascade,
    id_apuracao_lalur_c_parteb      bigint not null
                                    references norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb),
    valor                           numeric(18, 2),
    tipo                            char(1) check (tipo in ('D', 'C'))
);
create index apuracao_lalur_lanc_parteb_linha
    on norva_fis.apuracao_lalur_lanc_parteb (id_apuracao_lalur);
create index apuracao_lalur_lanc_parteb_conta
    on norva_fis.apuracao_lalur_lanc_parteb (id_apuracao_lalur_c_parteb);
create sequence norva_fis.sq_apuracao_lalur_lanc_parteb
    owned by norva_fis.apuracao_lalur_lanc_parteb.id_apuracao_lalur_lanc_parteb;

-- LACS (M350) period rows and their supports, the twins of the LALUR ones.
create table norva_fis.apuracao_lacs (
    id_apuracao_lacs            bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    data_inicial                date not null,
    data_final                  date not null,
    id_tipo_lancamento_lacs     bigint not null
                                references norva_fis.tipo_lancamento_lacs (id_tipo_lancamento_lacs),
    valor                       numeric(18, 2),
    historico                   varchar(500),
    check (data_final >= data_inicial),
    unique (id_apuracao_contabil, data_inicial, data_final, id_tipo_lancamento_lacs)
);
create sequence norva_fis.sq_apuracao_lacs owned by norva_fis.apuracao_lacs.id_apuracao_lacs;

-- M360
create table norva_fis.apuracao_lacs_contas (
    id_apuracao_lacs_contas     bigint primary key,
    id_apuracao_lacs            bigint not null
                                references norva_fis.apuracao_lacs (id_apuracao_lacs)
                                on delete cascade,
    codigo_conta_contabil       integer not null
                                references norva_fis.conta_contabil (codigo_conta_contabil),
    valor                       numeric(18, 2),
    tipo                        char(1) check (tipo in ('D', 'C'))
);
create index apuracao_lacs_contas_linha
    on norva_fis.apuracao_lacs_contas (id_apuracao_lacs, codigo_conta_contabil);
create sequence norva_fis.sq_apuracao_lacs_contas
    owned by norva_fis.apuracao_lacs_contas.id_apuracao_lacs_contas;

-- M362
create table norva_fis.apuracao_lacs_lancamentos (
    id_apuracao_lacs_lancamentos    bigint primary key,
    id_apuracao_lacs_contas         bigint not null
                                    references norva_fis.apuracao_lacs_contas (id_apuracao_lacs_contas)
                                    on delete cascade,
    numero_lancamento               bigint
                                    references norva_fis.lancamento_contabil (id_lancamento_contabil)
                                    on delete cascade
);
create index apuracao_lacs_lancamentos_conta
    on norva_fis.apuracao_lacs_lancamentos (id_apuracao_lacs_contas, numero_lancamento);
create index apuracao_lacs_lancamentos_numero
    on norva_fis.apuracao_lacs_lancamentos (numero_lancamento);
create sequence norva_fis.sq_apuracao_lacs_lancamentos
    owned by norva_fis.apuracao_lacs_lancamentos.id_apuracao_lacs_lancamentos;

-- M355: Part B entries of a LACS line (accounts of tax C).
create table norva_fis.apuracao_lacs_lanc_parteb (
    id_apuracao_lacs_lanc_parteb    bigint primary key,
    id_apuracao_lacs                bigint not null
                                    references norva_fis.apuracao_lacs (id_apuracao_lacs)
                                    on delete cascade,
    id_apuracao_lacs_contas_parteb  bigint not null
                                    references norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb),
    valor                           numeric(18, 2),
    tipo                            char(1) check (tipo in ('D', 'C'))
);
create index apuracao_lacs_lanc_parteb_linha
    on norva_fis.apuracao_lacs_lanc_parteb (id_apuracao_lacs);
create index apuracao_lacs_lanc_parteb_conta
    on norva_fis.apuracao_lacs_lanc_parteb (id_apuracao_lacs_contas_parteb);
create sequence norva_fis.sq_apuracao_lacs_lanc_parteb
    owned by norva_fis.apuracao_lacs_lanc_parteb.id_apuracao_lacs_lanc_parteb;

-- L210 period values; no supports.
create table norva_fis.apuracao_l210 (
    id_apuracao_l210            bigint primary key,
    id_apuracao_contabil        bigint not null
                                references norva_fis.apuracao_contabil (id_apuracao_contabil)
                                on delete cascade,
    id_tipo_lancamento_l210     bigint not null
                                references norva_fis.tipo_lancamento_l210 (id_tipo_lancamento_l210),
    valor                       numeric(18, 2),
    data_inicial                date not null,
    data_final                  date not null,
    check (data_final >= data_inicial),
    unique (id_apuracao_contabil, data_inicial, data_final, id_tipo_lancamento_l210)
);
create sequence norva_fis.sq_apuracao_l210 owned by norva_fis.apuracao_l210.id_apuracao_l210;
