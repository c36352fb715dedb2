-- Routines of the chart of accounts, the ledger and the journal that the book generators call:
-- hierarchy (children, level), balances per branch, the referential mapping, the balances of the
-- result-statement lines of a closing, the ledger balance of an account range and the
-- counterpart of a journal item.
--
-- Balances are debit positive and never null. Branches as the balance functions take them: the
-- branch id plus one, 1 for the head office (rows with a null branch), null for every branch.
-- Ids come in as numeric so that integer, numeric and untyped arguments all resolve, and are
-- cast back to the column types so that the indexes are used.

-- 1 for a synthetic account (it has children, active or not: the structure decides), 0 for an
-- analytic one.
create function norva_fis.pkg_conta_contabil_possui_filhos(p_codigo_conta_contabil numeric)
returns numeric
language plpgsql stable strict parallel safe as $$
begin
    if exists (select 1 from norva_fis.conta_contabil
                where sequencial_pai = p_codigo_conta_contabil::integer) then
        return 1;
    end if;
    if not exists (select 1 from norva_fis.conta_contabil
                    where codigo_conta_contabil = p_codigo_conta_contabil::integer) then
        raise exception 'Conta contábil % não cadastrada.', p_codigo_conta_contabil
            using errcode = 'no_data_found';
    end if;
    return 0;
end $$;

-- Number of dot-separated segments of a classification, 1 for the top. A number, since the
-- callers compare it with 1; null for a null or blank classification.
create function norva_fis.pkg_conta_contabil_nivel(p_classificacao varchar)
returns numeric
language sql immutable strict parallel safe as $$
    select case when btrim(p_classificacao) = '' then null
                else (length(btrim(p_classificacao))
                      - length(replace(btrim(p_classificacao), '.', '')) + 1)::numeric
           end
$$;

-- The account's own balance (not its subtree) before the date, for one branch or all. The
-- three trailing arguments are reserved: callers always pass nulls.
create function norva_fis.pkg_conta_contabil_saldo_anterior(
    p_codigo_conta_contabil numeric,
    p_data                  date,
    p_filial                numeric,
    p_reservado_4           numeric default null,
    p_reservado_5           numeric default null,
    p_reservado_6           numeric default null)
returns numeric
language plpgsql stable parallel safe as $$
declare
    v_saldo numeric;
begin
    -- A wrong call is reported rather than read as a zero balance.
    if p_codigo_conta_contabil is null then
        raise exception 'Saldo de conta contábil: a conta não foi informada.'
            using errcode = 'null_value_not_allowed';
    end if;
    if p_data is null then
        raise exception 'Saldo da conta contábil %: a data não foi informada.',
                        p_codigo_conta_contabil
            using errcode = 'null_value_not_allowed';
    end if;
    if p_filial is not null and (p_filial < 1 or p_filial <> trunc(p_filial)) then
        raise exception 'Saldo da conta contábil %: filial % inválida '
                        '(código da filial mais um, 1 para a matriz).',
                        p_codigo_conta_contabil, p_filial
            using errcode = 'invalid_parameter_value';
    end if;
    -- Two statements rather than an "is null or" test, so each keeps its index condition on
    -- the branch expression.
    if p_filial is null then
        select sum(s.total_debito - s.total_credito) into v_saldo
          from norva_fis.saldo_conta s
         where s.codigo_conta_contabil = p_codigo_conta_contabil::integer
           and s.data < p_data;
    else
        select sum(s.total_debito - s.total_credito) into v_saldo
          from norva_fis.saldo_conta s
         where s.codigo_conta_contabil = p_codigo_conta_contabil::integer
           and s.data < p_data
           and coalesce(s.id_filial, 0) = p_filial::integer - 1;
    end if;
    return coalesce(v_saldo, 0);
end $$;

-- The account's own balance at the end of the date: the balance before the next day.
create function norva_fis.pkg_conta_contabil_saldo_atual(
    p_codigo_conta_contabil numeric,
    p_data                  date,
    p_filial                numeric,
    p_reservado_4           numeric default null,
    p_reservado_5           numeric default null,
    p_reservado_6           numeric default null)
returns numeric
language sql stable parallel safe as $$
    select norva_fis.pkg_conta_contabil_saldo_anterior(p_codigo_conta_contabil, p_data + 1,
                                                       p_filial)
$$;

-- The referential account mapped to the account at a date: a mapping in force that year (open,
-- or closed in that year or later) to a referential account valid on that day. When several
-- qualify, the mapping closed soonest is the one that was in force then (an open mapping
-- replaced it later), analytic referential accounts come before synthetic ones (only those
-- are written), then the lowest code. Null when none.
create function norva_fis.pkg_conta_contabil_plano_contabil_referencial(
    p_codigo_conta_contabil numeric,
    p_data                  date)
returns numeric
language sql stable strict parallel safe as $$
    select p.id_plano_contas_referencial::numeric
      from norva_fis.conta_contabil_referencial r
      join norva_fis.plano_contas_referencial p
        on p.id_plano_contas_referencial = r.id_plano_contas_referencial
     where r.codigo_conta_contabil = p_codigo_conta_contabil::integer
       and (r.ano_fim is null or r.ano_fim >= extract(year from p_data))
       and p.data_inicio_validade <= p_data
       and (p.data_fim_validade is null or p.data_fim_validade >= p_data)
     order by r.ano_fim nulls last, (p.tipo = 'A') desc, p.codigo, p.id_plano_contas_referencial
     limit 1
$$;

-- Balances of the result-statement lines of the closings of a fiscal year, left in the
-- session's scratch list for the result statement (J150):
--   key 20: CARACTER = trimmed classification of each active result account (group 4),
--           DATA = the closing's DATA_BASE, NUMERO = the line's final balance just before the
--           closing entries (debit positive);
--   key 21: same keys, NUMERO = the line's final balance in the preceding fiscal year, 0 when
--           the company has no earlier fiscal year.
-- A synthetic line carries the total of its subtree (every account of the company under its
-- classification, active or not, so that the statement adds up to the ledger).
-- The balance just before the closing entries is, as for I355, the cumulative balance through
-- the closing date less the closing entries (ORIGEM 9) dated that day. The preceding fiscal
-- year is the company's fiscal year that starts last before this one; its end is its latest
-- uncancelled closing, or its last day when it was never closed.
-- Only the branches of key 3 count when the session has a key-3 list (0 = head office); every
-- branch otherwise. Its earlier rows (keys 20/21, same closing date, same line) are replaced;
-- rows of other dates are kept: the generator calls this once per closing after a single
-- clean-up.
-- No commit here: the caller commits.
create procedure norva_fis.pkg_conta_contabil_saldo_conta_dre(
    p_data_inicial    date,
    p_data_final      date,
    p_codigo_empresa  numeric)
language plpgsql as $$
declare
    v_empresa integer;
    v_datas   date[];
    v_filtra  boolean;
begin
    if p_data_inicial is null or p_data_final is null or p_codigo_empresa is null then
        raise exception 'Saldos da DRE: informe data inicial, data final e empresa.'
            using errcode = 'null_value_not_allowed';
    end if;
    if p_data_final < p_data_inicial then
        raise exception 'Saldos da DRE: a data final % é anterior à data inicial %.',
                        to_char(p_data_final, 'DD/MM/YYYY'), to_char(p_data_inicial, 'DD/MM/YYYY')
            using errcode = 'invalid_parameter_value';
    end if;
    v_empresa := p_codigo_empresa::integer;
    if not exists (select 1 from norva_fis.empresa where codigo_empresa = v_empresa) then
        raise exception 'Saldos da DRE: empresa % não cadastrada.', p_codigo_empresa
            using errcode = 'no_data_found';
    end if;

    select array_agg(distinct e.data_base) into v_datas
      from norva_fis.encerramento_exercicio e
      join norva_fis.configuracao_exercicio c
        on c.id_configuracao_exercicio = e.id_configuracao_exercicio
     where c.codigo_empresa = v_empresa
       and e.data_cancelamento is null
       and e.data_base between p_data_inicial and p_data_final;
    if v_datas is null then
        raise exception 'Saldos da DRE: a empresa % não tem encerramento de exercício válido '
                        'entre % e %.',
                        v_empresa, to_char(p_data_inicial, 'DD/MM/YYYY'),
                        to_char(p_data_final, 'DD/MM/YYYY')
            using errcode = 'no_data_found';
    end if;

    -- The list has no company column: its own rows are those of its dates and lines.
    delete from norva.clausula_in
     where chave in (20, 21)
       and data = any (v_datas)
       and caracter in (select btrim(c.classificacao)
                          from norva_fis.conta_contabil c
                         where c.codigo_empresa = v_empresa
                           and c.grupo_contas = 4
                           and c.ativa = 1);

    v_filtra := exists (select 1 from norva.clausula_in where chave = 3);

    insert into norva.clausula_in (chave, numero, data, caracter)
    with encerramento as (
        -- Each closing date of the days given with the end of the fiscal year before it.
        select e.data_base,
               max((select coalesce((select max(ea.data_base)
                                   from norva_fis.encerramento_exercicio ea
                                  where ea.id_configuracao_exercicio = ca.id_configuracao_exercicio
                                    and ea.data_cancelamento is null),
                                ca.data_final)
                  from norva_fis.configuracao_exercicio ca
                 where ca.codigo_empresa = c.codigo_empresa
                   and ca.data_inicio < c.data_inicio
                 order by ca.data_inicio desc
                 limit 1)) as data_base_anterior
          from norva_fis.encerramento_exercicio e
          join norva_fis.configuracao_exercicio c
            on c.id_configuracao_exercicio = e.id_configuracao_exercicio
         where c.codigo_empresa = v_empresa
           and e.data_cancelamento is null
           and e.data_base = any (v_datas)
         group by e.data_base
    ),
    -- The days whose balances are needed, ascending, each with its position.
    dias as (
        select array_agg(d.dia order by d.dia) as dias
          from (select data_base as dia from encerramento
                union
                select data_base_anterior from encerramento
                 where data_base_anterior is not null) d
    ),
    datas as (
        select u.data_saldo, u.ordem
          from dias, unnest(dias.dias) with ordinality as u (data_saldo, ordem)
    ),
    linha as (
        select c.codigo_conta_contabil, btrim(c.classificacao) as classificacao
          from norva_fis.conta_contabil c
         where c.codigo_empresa = v_empresa
           and c.grupo_contas = 4
           and c.ativa = 1
    ),
    -- Each line with every account of its subtree, itself included.
    membro as (
        select l.codigo_conta_contabil as linha, f.codigo_conta_contabil as conta
          from linha l
          join norva_fis.conta_contabil f
            on f.codigo_empresa = v_empresa
           and (btrim(f.classificacao) = l.classificacao
                or left(btrim(f.classificacao), length(l.classificacao) + 1)
                   = l.classificacao || '.')
    ),
    conta as (
        select distinct conta from membro
    ),
    -- Own movement of each account between those days, read in one pass: stretch 0 runs up to
    -- the first day, stretch n from the day after the n-th day up to the next one.
    trecho as (
        select sc.codigo_conta_contabil as conta,
               width_bucket(sc.data - 1, (select dias from dias)) as trecho,
               sum(sc.total_debito - sc.total_credito) as valor
          from norva_fis.saldo_conta sc
         where sc.codigo_conta_contabil in (select conta from conta)
           and sc.data <= (select max(data_saldo) from datas)
           and (not v_filtra
                or coalesce(sc.id_filial, 0) in (select ci.numero from norva.clausula_in ci
                                                  where ci.chave = 3))
         group by 1, 2
    ),
    -- Own balance of each account at the end of each of those days.
    saldo as (
        select k.conta, d.data_saldo, coalesce(sum(t.valor), 0) as saldo
          from conta k
         cross join datas d
          left join trecho t on t.conta = k.conta and t.trecho < d.ordem
         group by k.conta, d.data_saldo
    ),
    -- Closing entries dated on those days, taken back out of the balances.
    fechamento as (
        select i.codigo_conta_contabil as conta, l.data as data_saldo,
               sum(case i.tipo when 'D' then i.valor else -i.valor end) as valor
          from norva_fis.lancamento_contabil l
          join norva_fis.item_lancamento_contabil i
            on i.id_lancamento_contabil = l.id_lancamento_contabil
         where l.codigo_empresa = v_empresa
           and l.data in (select data_saldo from datas)
           and l.origem = 9
           and i.codigo_conta_contabil in (select conta from conta)
           and (not v_filtra
                or coalesce(i.id_filial, 0) in (select ci.numero from norva.clausula_in ci
                                                 where ci.chave = 3))
         group by i.codigo_conta_contabil, l.data
    ),
    saldo_linha as (
        select m.linha, s.data_saldo, sum(s.saldo - coalesce(f.valor, 0)) as saldo
          from membro m
          join saldo s on s.conta = m.conta
          left join fechamento f on f.conta = s.conta and f.data_saldo = s.data_saldo
         group by m.linha, s.data_saldo
    )
    select v.chave, v.numero, e.data_base, l.classificacao
      from linha l
     cross join encerramento e
      left join saldo_linha sf on sf.linha = l.codigo_conta_contabil and sf.data_saldo = e.data_base
      left join saldo_linha si on si.linha = l.codigo_conta_contabil
                              and si.data_saldo = e.data_base_anterior
     cross join lateral (values (20, coalesce(sf.saldo, 0)),
                                (21, coalesce(si.saldo, 0))) as v (chave, numero);
end $$;

-- Ledger balance (debit positive, 0 when none) of the company's accounts whose reduced code
-- lies between the first two arguments (a null bound leaves that side open), before the date.
-- The branch follows the balance functions: the branch id plus one, 1 for the head office, null
-- for every branch; the ledger passes the values of its branch list, which are already built
-- that way. Arguments 5 to 12 and 14 to 19 are reserved: the ledger passes nulls and zeros.
create function norva_fis.pkg_razao_contabil_saldo_anterior(
    p_conta_inicial   numeric,
    p_conta_final     numeric,
    p_data            date,
    p_filial          numeric,
    p_reservado_5     numeric default null,
    p_reservado_6     numeric default null,
    p_reservado_7     numeric default null,
    p_reservado_8     numeric default null,
    p_reservado_9     numeric default null,
    p_reservado_10    numeric default null,
    p_reservado_11    numeric default null,
    p_reservado_12    numeric default null,
    p_codigo_empresa  numeric default null,
    p_reservado_14    numeric default null,
    p_reservado_15    numeric default null,
    p_reservado_16    numeric default null,
    p_reservado_17    numeric default null,
    p_reservado_18    numeric default null,
    p_reservado_19    numeric default null)
returns numeric
language plpgsql stable parallel safe as $$
declare
    v_saldo numeric;
begin
    if p_codigo_empresa is null then
        raise exception 'Saldo anterior do razão: a empresa não foi informada.'
            using errcode = 'null_value_not_allowed';
    end if;
    if p_data is null then
        raise exception 'Saldo anterior do razão: a data não foi informada.'
            using errcode = 'null_value_not_allowed';
    end if;
    if p_conta_inicial > p_conta_final then
        raise exception 'Saldo anterior do razão: a conta inicial % é maior que a conta final %.',
                        p_conta_inicial, p_conta_final
            using errcode = 'invalid_parameter_value';
    end if;
    if p_filial is not null and (p_filial < 1 or p_filial <> trunc(p_filial)) then
        raise exception 'Saldo anterior do razão: filial % inválida '
                        '(código da filial mais um, 1 para a matriz).', p_filial
            using errcode = 'invalid_parameter_value';
    end if;

    select sum(s.total_debito - s.total_credito) into v_saldo
      from norva_fis.conta_contabil c
      join norva_fis.saldo_conta s on s.codigo_conta_contabil = c.codigo_conta_contabil
     where c.codigo_empresa = p_codigo_empresa::integer
       and (p_conta_inicial is null or c.conta >= p_conta_inicial)
       and (p_conta_final is null or c.conta <= p_conta_final)
       and s.data < p_data
       and (p_filial is null or coalesce(s.id_filial, 0) = p_filial::integer - 1);
    return coalesce(v_saldo, 0);
end $$;

-- Counterpart of a journal item: the trimmed classification and description of the one account
-- on the other side of the entry, 'DIVERSOS' when the other side has several accounts, null
-- when it has none.
create function norva_fis.pkg_lancamento_contabil_contra_partida(
    p_id_lancamento numeric,
    p_id_item       numeric)
returns text
language plpgsql stable strict parallel safe as $$
declare
    v_lancamento bigint;
    v_tipo       char(1);
    v_contas     bigint;
    v_conta      integer;
    v_texto      text;
begin
    select i.id_lancamento_contabil, i.tipo into v_lancamento, v_tipo
      from norva_fis.item_lancamento_contabil i
     where i.id_item_lancamento = p_id_item::bigint;
    if not found then
        raise exception 'Contrapartida: item % de lançamento contábil não encontrado.', p_id_item
            using errcode = 'no_data_found';
    end if;
    if v_lancamento <> p_id_lancamento::bigint then
        raise exception 'Contrapartida: o item % não pertence ao lançamento contábil %.',
                        p_id_item, p_id_lancamento
            using errcode = 'invalid_parameter_value';
    end if;

    select count(distinct i.codigo_conta_contabil), min(i.codigo_conta_contabil)
      into v_contas, v_conta
      from norva_fis.item_lancamento_contabil i
     where i.id_lancamento_contabil = v_lancamento
       and i.tipo <> v_tipo;
    if v_contas = 0 then
        return null;
    elsif v_contas > 1 then
        return 'DIVERSOS';
    end if;

    select btrim(c.classificacao) || ' ' || btrim(c.descricao) into v_texto
      from norva_fis.conta_contabil c
     where c.codigo_conta_contabil = v_conta;
    return v_texto;
end $$;
