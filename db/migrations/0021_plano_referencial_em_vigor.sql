-- Which of the revenue service's charts a referential account belongs to, and the one mapping of
-- each account in force for a period, which every register of the ECF that names a referential
-- account takes.

-- The plan of the chart (the codes of the closing's CODIGO_PLANO_REFERENCIAL: 1 PJ em Geral,
-- 3 financial institutions, 4 insurers, ...). Every chart loaded before plans were told apart
-- was the general one. The statement follows from the code: the official balance-sheet tables
-- (L100A, L100B, L100C) hold the codes of groups 1 and 2, the income-statement tables (L300A,
-- L300B, L300C) those of group 3.
alter table norva_fis.plano_contas_referencial
    add column if not exists codigo_plano_referencial smallint not null default 1
        check (codigo_plano_referencial between 1 and 10),
    add column if not exists demonstracao char(1) generated always as (
        case split_part(btrim(codigo), '.', 1)
            when '1' then 'P'
            when '2' then 'P'
            when '3' then 'R'
        end) stored;

comment on column norva_fis.plano_contas_referencial.demonstracao is
    'P: balance sheet (L100), R: income statement (L300), null: neither';

-- The referential account in force for each account of the company over a period, in the
-- chart of one plan: a mapping open, or closed in the period's year or later, to an analytic
-- referential account valid on every day of the period, of the account's statement (groups 1
-- to 3 the balance sheet, 4 the income statement; the others either). When several qualify,
-- the mapping closed soonest is the one that was in force then (an open one replaced it
-- later), then the lowest code. At most one row per account.
create or replace function norva_fis.pkg_conta_contabil_referencial_em_vigor(
    p_codigo_empresa integer,
    p_codigo_plano   integer,
    p_data_inicial   date,
    p_data_final     date)
returns table (codigo_conta_contabil integer, id_plano_contas_referencial integer)
language sql stable parallel safe as $$
    select distinct on (c.codigo_conta_contabil)
           c.codigo_conta_contabil, p.id_plano_contas_referencial
      from norva_fis.conta_contabil c
      join norva_fis.conta_contabil_referencial r
        on r.codigo_conta_contabil = c.codigo_conta_contabil
      join norva_fis.plano_contas_referencial p
        on p.id_plano_contas_referencial = r.id_plano_contas_referencial
     where c.codigo_empresa = p_codigo_empresa
       and (r.ano_fim is null or r.ano_fim >= extract(year from p_data_inicial))
       and p.codigo_plano_referencial = p_codigo_plano
       and p.tipo = 'A'
       and (c.grupo_contas not in (1, 2, 3, 4)
            or p.demonstracao = case when c.grupo_contas = 4 then 'R' else 'P' end)
       and p.data_inicio_validade <= p_data_inicial
       and (p.data_fim_validade is null or p.data_fim_validade >= p_data_final)
     order by c.codigo_conta_contabil, r.ano_fim nulls last, btrim(p.codigo) collate "C",
              p.id_plano_contas_referencial
$$;
