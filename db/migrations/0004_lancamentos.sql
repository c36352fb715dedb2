-- The journal (entries and their items) and the daily balances kept from it.

create table norva_fis.lancamento_contabil (
    id_lancamento_contabil  bigint primary key,
    codigo_empresa          integer not null references norva_fis.empresa (codigo_empresa),
    data                    date not null,
    sequencial_dia          integer,
    origem                  smallint not null default 1,   -- 9: closing of the fiscal year
    documento               varchar(30),
    id_historico            integer references norva_fis.historico (id_historico),
    complemento             varchar(255),
    valor                   numeric(18, 2),
    usuario                 varchar(128),
    data_inclusao           timestamp(0)
);
create index lancamento_contabil_empresa_data
    on norva_fis.lancamento_contabil (codigo_empresa, data, origem);
create sequence norva_fis.sq_lancamento_contabil
    owned by norva_fis.lancamento_contabil.id_lancamento_contabil;

-- An item's branch is null for the head office.
create table norva_fis.item_lancamento_contabil (
    id_item_lancamento      bigint primary key,
    id_lancamento_contabil  bigint not null
                            references norva_fis.lancamento_contabil (id_lancamento_contabil)
                            on delete cascade,
    codigo_conta_contabil   integer not null references norva_fis.conta_contabil (codigo_conta_contabil),
    id_filial               integer references norva_fis.filial (id_filial),
    tipo                    char(1) not null check (tipo in ('D', 'C')),
    valor                   numeric(18, 2) not null check (valor >= 0),
    codigo_objeto_custo     integer references norva_ger.objeto_custo (codigo_objeto_custo),
    complemento             varchar(255),
    origem_analitica        char(1),
    codigo_analitico        integer
);
create index item_lancamento_contabil_lancamento
    on norva_fis.item_lancamento_contabil (id_lancamento_contabil);
create index item_lancamento_contabil_conta
    on norva_fis.item_lancamento_contabil (codigo_conta_contabil);
create sequence norva_fis.sq_item_lancamento_contabil
    owned by norva_fis.item_lancamento_contabil.id_item_lancamento;

-- Each account's own movement of a day per branch (not rolled up to synthetic accounts).
create table norva_fis.saldo_conta (
    codigo_conta_contabil   integer not null references norva_fis.conta_contabil (codigo_conta_contabil),
    data                    date not null,
    id_filial               integer references norva_fis.filial (id_filial),
    total_debito            numeric(18, 2) not null default 0,
    total_credito           numeric(18, 2) not null default 0
);
create unique index saldo_conta_conta_data_filial
    on norva_fis.saldo_conta (codigo_conta_contabil, data, coalesce(id_filial, 0))
    include (id_filial, total_debito, total_credito);

-- One line per journal item with its entry, account and referential mapping. An account with
-- several mappings repeats its lines; readers filter on ano_fim and the validity dates.
create view norva_fis.v_lancamento_contabil as
select l.id_lancamento_contabil,
       i.id_item_lancamento,
       l.codigo_empresa,
       l.data,
       l.origem,
       l.documento,
       l.id_historico,
       l.sequencial_dia,
       i.id_filial,
       i.codigo_conta_contabil,
       c.classificacao,
       c.descricao,
       c.grupo_contas,
       c.ativa,
       i.tipo,
       i.valor as valor_item,
       i.codigo_objeto_custo,
       i.complemento,
       r.ano_fim,
       p.id_plano_contas_referencial,
       p.codigo as conta_referencial,
       p.data_inicio_validade,
       p.data_fim_validade
  from norva_fis.lancamento_contabil l
  join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
  join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil
  left join norva_fis.conta_contabil_referencial r on r.codigo_conta_contabil = c.codigo_conta_contabil
  left join norva_fis.plano_contas_referencial p
         on p.id_plano_contas_referencial = r.id_plano_contas_referencial;
