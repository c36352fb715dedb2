-- Periods of the tax books (LALUR, LACS, L210): creating, deleting and copying them.
--
-- The three books share one shape (apuracao_<book>, id_apuracao_<book>,
-- id_tipo_lancamento_<book>, sq_apuracao_<book>; LALUR and LACS add _contas, _lancamentos and
-- _lanc_parteb), so each operation is written once for a book name and the package's public
-- procedures name the book. None of them commits: the caller's block or transaction does.

-- Periods of a closing: its own period when yearly (p_tipo 0), the four calendar quarters of the
-- start date's year when quarterly (p_tipo 1), whatever date the closing ends on. The start
-- date is the closing's unless given.
create function norva_fis.pkg_apuracao_contabil_periodos(
    p_id_apuracao_contabil  bigint,
    p_tipo                  integer,
    p_data_apuracao         date default null)
returns table (data_inicial date, data_final date)
language plpgsql stable as $$
declare
    v_inicial   date;
    v_final     date;
    v_ano       integer;
begin
    select a.data_inicial, a.data_final into v_inicial, v_final
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = p_id_apuracao_contabil;
    if not found then
        raise exception 'Apuração contábil % não encontrada.', p_id_apuracao_contabil
            using errcode = 'no_data_found';
    end if;

    if p_tipo = 0 then
        if v_inicial is null or v_final is null then
            raise exception 'A apuração contábil % não tem data inicial e final.', p_id_apuracao_contabil
                using errcode = 'object_not_in_prerequisite_state';
        end if;
        return query select v_inicial, v_final;
    elsif p_tipo = 1 then
        v_ano := extract(year from coalesce(p_data_apuracao, v_inicial));
        if v_ano is null then
            raise exception 'A apuração contábil % não tem data inicial.', p_id_apuracao_contabil
                using errcode = 'object_not_in_prerequisite_state';
        end if;
        return query
            select make_date(v_ano, 3 * q - 2, 1),
                   (make_date(v_ano, 3 * q - 2, 1) + interval '3 months' - interval '1 day')::date
              from generate_series(1, 4) q;
    else
        raise exception 'Forma de apuração % inválida: use 0 (anual) ou 1 (trimestral).',
                        coalesce(p_tipo::text, 'nula')
            using errcode = 'invalid_parameter_value';
    end if;
end $$;

-- Dates of a period code of a closing: 'A' its own period, 'T1'..'T4' a calendar quarter of
-- its start year.
create function norva_fis.pkg_apuracao_contabil_periodo(
    p_id_apuracao_contabil  bigint,
    p_periodo               varchar,
    out data_inicial        date,
    out data_final          date)
language plpgsql stable as $$
declare
    v_codigo text := upper(trim(p_periodo));
begin
    if v_codigo = 'A' then
        select p.data_inicial, p.data_final into data_inicial, data_final
          from norva_fis.pkg_apuracao_contabil_periodos(p_id_apuracao_contabil, 0) p;
    elsif v_codigo in ('T1', 'T2', 'T3', 'T4') then
        select p.data_inicial, p.data_final into data_inicial, data_final
          from norva_fis.pkg_apuracao_contabil_periodos(p_id_apuracao_contabil, 1) p
         order by p.data_inicial
        offset substr(v_codigo, 2)::integer - 1 limit 1;
    else
        raise exception 'Período "%" inválido: use A, T1, T2, T3 ou T4.', coalesce(p_periodo, '')
            using errcode = 'invalid_parameter_value';
    end if;
end $$;

create function norva_fis.pkg_apuracao_contabil_livro_valido(p_livro text) returns text
language plpgsql immutable as $$
begin
    if p_livro is null or p_livro not in ('lalur', 'lacs', 'l210') then
        raise exception 'Livro fiscal "%" desconhecido.', coalesce(p_livro, '')
            using errcode = 'invalid_parameter_value';
    end if;
    return p_livro;
end $$;

-- One row per catalogue line for every period, leaving the rows already there (a second call,
-- or two sessions at once, add nothing). Labels start without value, the other lines at 0.
create procedure norva_fis.pkg_apuracao_contabil_insere_periodos_livro(
    p_livro                 text,
    p_id_apuracao_contabil  bigint,
    p_tipo                  integer,
    p_data_apuracao         date)
language plpgsql as $$
begin
    execute format($sql$
        insert into norva_fis.apuracao_%1$s
               (id_apuracao_%1$s, id_apuracao_contabil, data_inicial, data_final,
                id_tipo_lancamento_%1$s, valor)
        select nextval('norva_fis.sq_apuracao_%1$s'), $1, p.data_inicial, p.data_final,
               t.id_tipo_lancamento_%1$s, case when t.tipo = 'R' then null else 0 end
          from norva_fis.pkg_apuracao_contabil_periodos($1, $2, $3) p
         cross join norva_fis.tipo_lancamento_%1$s t
         where not exists (select 1
                             from norva_fis.apuracao_%1$s a
                            where a.id_apuracao_contabil = $1
                              and a.data_inicial = p.data_inicial
                              and a.data_final = p.data_final
                              and a.id_tipo_lancamento_%1$s = t.id_tipo_lancamento_%1$s)
         order by p.data_inicial, t.id_tipo_lancamento_%1$s
        on conflict do nothing$sql$, norva_fis.pkg_apuracao_contabil_livro_valido(p_livro))
    using p_id_apuracao_contabil, p_tipo, p_data_apuracao;
end $$;

-- Every row of the closing in the book, whatever its dates: the next creation must start from
-- an empty book even when the closing's dates changed with its form. The supports go with
-- their lines (cascading keys); the Part B accounts belong to the closing and stay.
create procedure norva_fis.pkg_apuracao_contabil_apaga_periodos_livro(
    p_livro                 text,
    p_id_apuracao_contabil  bigint)
language plpgsql as $$
begin
    if not exists (select 1 from norva_fis.apuracao_contabil a
                    where a.id_apuracao_contabil = p_id_apuracao_contabil) then
        raise exception 'Apuração contábil % não encontrada.', p_id_apuracao_contabil
            using errcode = 'no_data_found';
    end if;
    execute format('delete from norva_fis.apuracao_%s where id_apuracao_contabil = $1',
                   norva_fis.pkg_apuracao_contabil_livro_valido(p_livro))
    using p_id_apuracao_contabil;
end $$;

-- Copies a period of a book onto another period of the same or of another open closing; the
-- destination period then reads like the source.
--
-- Matching rules:
-- * a source line goes to the destination row of the same catalogue line; lines the other
--   period lacks are left alone on both sides;
-- * VALOR (and HISTORICO) of every matched destination line becomes the source's, nulls
--   included;
-- * LALUR/LACS: the supports of every matched destination line are replaced by copies of the
--   source line's (account links with their journal entries, Part B entries), with new ids;
--   ledger accounts and journal entries are kept as they are;
-- * a Part B entry goes to the destination closing's Part B account with the same code and tax
--   (the same account within one closing); an account the destination closing lacks is
--   created there as a copy of the source's.
-- Both periods must exist: nothing is created here.
create procedure norva_fis.pkg_apuracao_contabil_copia_periodo_livro(
    p_livro                         text,
    p_id_apuracao_contabil_origem   bigint,
    p_periodo_origem                varchar,
    p_id_apuracao_contabil_destino  bigint,
    p_periodo_destino               varchar)
language plpgsql as $$
declare
    v_livro         text := norva_fis.pkg_apuracao_contabil_livro_valido(p_livro);
    v_nome          text := upper(p_livro);
    v_origem        record;
    v_destino       record;
    v_fechamento    timestamp;
    v_existe        boolean;
    v_conta_parteb  text;
    v_pares         text;
begin
    select * into v_origem
      from norva_fis.pkg_apuracao_contabil_periodo(p_id_apuracao_contabil_origem, p_periodo_origem);
    select * into v_destino
      from norva_fis.pkg_apuracao_contabil_periodo(p_id_apuracao_contabil_destino, p_periodo_destino);

    if p_id_apuracao_contabil_origem = p_id_apuracao_contabil_destino
       and v_origem.data_inicial = v_destino.data_inicial
       and v_origem.data_final = v_destino.data_final then
        raise exception 'Os períodos de origem e destino são o mesmo período da apuração %.',
                        p_id_apuracao_contabil_origem
            using errcode = 'invalid_parameter_value';
    end if;

    select a.data_fechamento into v_fechamento
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = p_id_apuracao_contabil_destino;
    if v_fechamento is not null then
        raise exception 'A apuração de destino % está fechada.', p_id_apuracao_contabil_destino
            using errcode = 'object_not_in_prerequisite_state';
    end if;

    execute format('select exists (select 1 from norva_fis.apuracao_%s where id_apuracao_contabil = $1'
                   ' and data_inicial = $2 and data_final = $3)', v_livro)
       into v_existe
      using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final;
    if not v_existe then
        raise exception 'O período % (% a %) da apuração % não tem linhas no %.',
                        upper(trim(p_periodo_origem)), to_char(v_origem.data_inicial, 'DD/MM/YYYY'),
                        to_char(v_origem.data_final, 'DD/MM/YYYY'),
                        p_id_apuracao_contabil_origem, v_nome
            using errcode = 'object_not_in_prerequisite_state';
    end if;
    execute format('select exists (select 1 from norva_fis.apuracao_%s where id_apuracao_contabil = $1'
                   ' and data_inicial = $2 and data_final = $3)', v_livro)
       into v_existe
      using p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;
    if not v_existe then
        raise exception 'O período de destino % (% a %) da apuração % não foi criado no %.',
                        upper(trim(p_periodo_destino)), to_char(v_destino.data_inicial, 'DD/MM/YYYY'),
                        to_char(v_destino.data_final, 'DD/MM/YYYY'),
                        p_id_apuracao_contabil_destino, v_nome
            using errcode = 'object_not_in_prerequisite_state';
    end if;

    -- Source and destination row of each catalogue line; $1..$6 are the two periods.
    v_pares := format($sql$
        pares as (
            select s.id_apuracao_%1$s as origem, d.id_apuracao_%1$s as destino
              from norva_fis.apuracao_%1$s s
              join norva_fis.apuracao_%1$s d on d.id_tipo_lancamento_%1$s = s.id_tipo_lancamento_%1$s
             where s.id_apuracao_contabil = $1 and s.data_inicial = $2 and s.data_final = $3
               and d.id_apuracao_contabil = $4 and d.data_inicial = $5 and d.data_final = $6)$sql$,
        v_livro);

    execute format($sql$
        with %2$s
        update norva_fis.apuracao_%1$s d
           set valor = s.valor %3$s
          from pares p
          join norva_fis.apuracao_%1$s s on s.id_apuracao_%1$s = p.origem
         where d.id_apuracao_%1$s = p.destino$sql$,
        v_livro, v_pares, case when v_livro = 'l210' then '' else ', historico = s.historico' end)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;

    if v_livro = 'l210' then
        return;
    end if;
    v_conta_parteb := case v_livro when 'lalur' then 'id_apuracao_lalur_c_parteb'
                                   else 'id_apuracao_lacs_contas_parteb' end;

    -- The destination lines lose their former supports (entries go with their accounts).
    execute format($sql$
        with %2$s
        delete from norva_fis.apuracao_%1$s_contas c
         using pares p
         where c.id_apuracao_%1$s = p.destino$sql$, v_livro, v_pares)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;
    execute format($sql$
        with %2$s
        delete from norva_fis.apuracao_%1$s_lanc_parteb e
         using pares p
         where e.id_apuracao_%1$s = p.destino$sql$, v_livro, v_pares)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;

    -- Account links and, under each new link, the journal entries of the source link.
    execute format($sql$
        with %2$s,
        contas as materialized (
            select c.id_apuracao_%1$s_contas as origem,
                   nextval('norva_fis.sq_apuracao_%1$s_contas') as nova,
                   p.destino, c.codigo_conta_contabil, c.valor, c.tipo
              from norva_fis.apuracao_%1$s_contas c
              join pares p on p.origem = c.id_apuracao_%1$s),
        novas as (
            insert into norva_fis.apuracao_%1$s_contas
                   (id_apuracao_%1$s_contas, id_apuracao_%1$s, codigo_conta_contabil, valor, tipo)
            select k.nova, k.destino, k.codigo_conta_contabil, k.valor, k.tipo
              from contas k)
        insert into norva_fis.apuracao_%1$s_lancamentos
               (id_apuracao_%1$s_lancamentos, id_apuracao_%1$s_contas, numero_lancamento)
        select nextval('norva_fis.sq_apuracao_%1$s_lancamentos'), k.nova, l.numero_lancamento
          from norva_fis.apuracao_%1$s_lancamentos l
          join contas k on k.origem = l.id_apuracao_%1$s_contas$sql$, v_livro, v_pares)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;

    -- Part B accounts the entries need and the destination closing lacks.
    execute format($sql$
        with %2$s,
        usadas as (
            select distinct on (c.codigo_conta, coalesce(c.tipo_tributo, 'I')) c.*
              from norva_fis.apuracao_%1$s_lanc_parteb e
              join pares p on p.origem = e.id_apuracao_%1$s
              join norva_fis.apuracao_lalur_contas_parteb c on c.id_lalur_contas_parteb = e.%3$s
             order by c.codigo_conta, coalesce(c.tipo_tributo, 'I'), c.id_lalur_contas_parteb)
        insert into norva_fis.apuracao_lalur_contas_parteb
               (id_lalur_contas_parteb, id_apuracao_contabil, codigo_conta, descricao, data_criacao,
                id_apuracao_lalur_tabela_rfb, data_limite, saldo_inicial, tipo, cnpj, tipo_tributo)
        select nextval('norva_fis.sq_apuracao_lalur_contas'), $4, u.codigo_conta, u.descricao,
               u.data_criacao, u.id_apuracao_lalur_tabela_rfb, u.data_limite, u.saldo_inicial,
               u.tipo, u.cnpj, u.tipo_tributo
          from usadas u
         where not exists (select 1
                             from norva_fis.apuracao_lalur_contas_parteb x
                            where x.id_apuracao_contabil = $4
                              and x.codigo_conta = u.codigo_conta
                              and coalesce(x.tipo_tributo, 'I') = coalesce(u.tipo_tributo, 'I'))$sql$,
        v_livro, v_pares, v_conta_parteb)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;

    execute format($sql$
        with %2$s
        insert into norva_fis.apuracao_%1$s_lanc_parteb
               (id_apuracao_%1$s_lanc_parteb, id_apuracao_%1$s, %3$s, valor, tipo)
        select nextval('norva_fis.sq_apuracao_%1$s_lanc_parteb'), p.destino,
               m.id_lalur_contas_parteb, e.valor, e.tipo
          from norva_fis.apuracao_%1$s_lanc_parteb e
          join pares p on p.origem = e.id_apuracao_%1$s
          join norva_fis.apuracao_lalur_contas_parteb c on c.id_lalur_contas_parteb = e.%3$s
          join norva_fis.apuracao_lalur_contas_parteb m
            on m.id_apuracao_contabil = $4
           and m.codigo_conta = c.codigo_conta
           and coalesce(m.tipo_tributo, 'I') = coalesce(c.tipo_tributo, 'I')$sql$,
        v_livro, v_pares, v_conta_parteb)
    using p_id_apuracao_contabil_origem, v_origem.data_inicial, v_origem.data_final,
          p_id_apuracao_contabil_destino, v_destino.data_inicial, v_destino.data_final;
end $$;

-- The package's public procedures, as the closing screens call them.

create procedure norva_fis.pkg_apuracao_contabil_insereperiodoslalur(
    p_id_apuracao_contabil bigint, p_tipo integer, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_insere_periodos_livro('lalur', p_id_apuracao_contabil,
                                                               p_tipo, p_data_apuracao);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_insereperiodoslacs(
    p_id_apuracao_contabil bigint, p_tipo integer, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_insere_periodos_livro('lacs', p_id_apuracao_contabil,
                                                               p_tipo, p_data_apuracao);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_insere_periodos_l210(
    p_id_apuracao_contabil bigint, p_tipo integer, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_insere_periodos_livro('l210', p_id_apuracao_contabil,
                                                               p_tipo, p_data_apuracao);
end $$;

-- The start date is taken for the callers' sake only: all the closing's rows go.
create procedure norva_fis.pkg_apuracao_contabil_apagaperiodoslalur(
    p_id_apuracao_contabil bigint, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_apaga_periodos_livro('lalur', p_id_apuracao_contabil);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_apagaperiodoslacs(
    p_id_apuracao_contabil bigint, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_apaga_periodos_livro('lacs', p_id_apuracao_contabil);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_apaga_periodos_l210(
    p_id_apuracao_contabil bigint, p_data_apuracao date)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_apaga_periodos_livro('l210', p_id_apuracao_contabil);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_copiaperiodolalur(
    p_id_apuracao_contabil_origem bigint, p_periodo_origem varchar,
    p_id_apuracao_contabil_destino bigint, p_periodo_destino varchar)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_copia_periodo_livro('lalur',
        p_id_apuracao_contabil_origem, p_periodo_origem,
        p_id_apuracao_contabil_destino, p_periodo_destino);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_copiaperiodolacs(
    p_id_apuracao_contabil_origem bigint, p_periodo_origem varchar,
    p_id_apuracao_contabil_destino bigint, p_periodo_destino varchar)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_copia_periodo_livro('lacs',
        p_id_apuracao_contabil_origem, p_periodo_origem,
        p_id_apuracao_contabil_destino, p_periodo_destino);
end $$;

create procedure norva_fis.pkg_apuracao_contabil_copia_periodos_l210(
    p_id_apuracao_contabil_origem bigint, p_periodo_origem varchar,
    p_id_apuracao_contabil_destino bigint, p_periodo_destino varchar)
language plpgsql as $$
begin
    call norva_fis.pkg_apuracao_contabil_copia_periodo_livro('l210',
        p_id_apuracao_contabil_origem, p_periodo_origem,
        p_id_apuracao_contabil_destino, p_periodo_destino);
end $$;
