-- Chart of accounts, the revenue service's referential chart and its mapping, cost objects,
-- standard histories, fiscal-year configurations and their closings.

-- Classification is dotted ("1.01.02"): the parent's classification, a dot, one segment. Level
-- is the number of segments. Synthetic accounts are those with children.
create table norva_fis.conta_contabil (
    codigo_conta_contabil       integer primary key,
    codigo_empresa              integer not null references norva_fis.empresa (codigo_empresa),
    classificacao               varchar(60) not null,
    conta                       integer not null,   -- reduced code
    descricao                   varchar(200) not null,
    sequencial_pai              integer references norva_fis.conta_contabil (codigo_conta_contabil),
    grupo_contas                smallint not null check (grupo_contas in (1, 2, 3, 4, 5, 9)),
    tipo_classificacao          char(1) check (tipo_classificacao in ('R', 'D')),
    ativa                       smallint not null default 1 check (ativa in (0, 1)),
    data_criacao                date,
    origem_analitica            char(1) check (origem_analitica in ('B', 'C', 'F')),
    balanco_patrimonial         smallint not null default 0 check (balanco_patrimonial in (0, 1)),
    id_plano_contas_referencial integer,   -- the one mapping of the oldest layout
    unique (codigo_empresa, classificacao),
    unique (codigo_empresa, conta)
);
create index conta_contabil_empresa_classificacao
    on norva_fis.conta_contabil (codigo_empresa, classificacao varchar_pattern_ops);
create index conta_contabil_pai on norva_fis.conta_contabil (sequencial_pai);
create sequence norva_fis.sq_conta_contabil owned by norva_fis.conta_contabil.codigo_conta_contabil;

create table norva_fis.plano_contas_referencial (
    id_plano_contas_referencial integer primary key,
    codigo                      varchar(60) not null,
    descricao                   varchar(500) not null,
    tipo                        char(1) not null check (tipo in ('A', 'S')),
    cod_instituicao_responsavel varchar(2),
    data_inicio_validade        date not null,
    data_fim_validade           date,
    check (data_fim_validade is null or data_fim_validade >= data_inicio_validade)
);
create index plano_contas_referencial_codigo
    on norva_fis.plano_contas_referencial (codigo varchar_pattern_ops);
create sequence norva_fis.sq_plano_contas_referencial
    owned by norva_fis.plano_contas_referencial.id_plano_contas_referencial;

alter table norva_fis.conta_contabil
    add foreign key (id_plano_contas_referencial)
        references norva_fis.plano_contas_referencial (id_plano_contas_referencial);

-- An account's mapping; ano_fim null is the mapping in force, a year closes an older one.
create table norva_fis.conta_contabil_referencial (
    id_conta_contabil_referencial integer primary key,
    codigo_conta_contabil       integer not null references norva_fis.conta_contabil (codigo_conta_contabil),
    id_plano_contas_referencial integer not null
                                references norva_fis.plano_contas_referencial (id_plano_contas_referencial),
    ano_fim                     smallint
);
create unique index conta_contabil_referencial_unica
    on norva_fis.conta_contabil_referencial (codigo_conta_contabil, id_plano_contas_referencial,
                                             coalesce(ano_fim, 0));
create index conta_contabil_referencial_plano
    on norva_fis.conta_contabil_referencial (id_plano_contas_referencial);
create sequence norva_fis.sq_conta_contabil_referencial
    owned by norva_fis.conta_contabil_referencial.id_conta_contabil_referencial;

create table norva_ger.objeto_custo (
    codigo_objeto_custo integer primary key check (codigo_objeto_custo between 1 and 999999),
    descricao           varchar(200) not null,
    data_criacao        timestamp(0)
);

create table norva_fis.historico (
    id_historico        integer primary key,
    codigo_historico    varchar(20) not null unique,
    descricao           varchar(255) not null
);
create sequence norva_fis.sq_historico owned by norva_fis.historico.id_historico;

create table norva_fis.configuracao_exercicio (
    id_configuracao_exercicio   integer primary key,
    codigo_empresa              integer not null references norva_fis.empresa (codigo_empresa),
    data_inicio                 date not null,
    data_final                  date not null check (data_final >= data_inicio),
    contador_nome               varchar(100),
    contador_cpf                varchar(14),
    contador_crc                varchar(20),
    contador_uf                 char(2),
    contador_ano_crc            smallint,
    contador_data_valid_crc     date,
    diretor_nome                varchar(100),
    diretor_cpf                 varchar(14),
    unique (codigo_empresa, data_inicio)
);
create sequence norva_fis.sq_configuracao_exercicio
    owned by norva_fis.configuracao_exercicio.id_configuracao_exercicio;

create table norva_fis.encerramento_exercicio (
    id_encerramento_exercicio   integer primary key,
    id_configuracao_exercicio   integer not null
                                references norva_fis.configuracao_exercicio (id_configuracao_exercicio),
    data_base                   date not null,
    data_processo               timestamp(0) not null default localtimestamp(0),
    data_cancelamento           timestamp(0)
);
create index encerramento_exercicio_configuracao
    on norva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base);
create sequence norva_fis.sq_encerramento_exercicio
    owned by norva_fis.encerramento_exercicio.id_encerramento_exercicio;
