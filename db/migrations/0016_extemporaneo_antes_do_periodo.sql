-- An extemporaneous entry belongs to an earlier period than the closing it is attached to: one
-- dated in (or after the start of) the closing's own period is already in its journal, and
-- the ECD would list it twice. Refused here, whichever screen or script attaches it.

create function norva_fis.lancamento_extemporaneo_antes_do_periodo()
returns trigger
language plpgsql as $$
declare
    v_data    date;
    v_inicio  date;
begin
    select l.data into v_data
      from norva_fis.lancamento_contabil l
     where l.id_lancamento_contabil = new.id_lancamento_contabil;
    select a.data_inicial into v_inicio
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = new.id_apuracao_contabil;
    if v_data is not null and v_inicio is not null and v_data >= v_inicio then
        raise exception 'O lançamento % de % não é extemporâneo para a apuração contábil %, '
                        'que começa em %: só um lançamento anterior ao período pode ser anexado.',
                        new.id_lancamento_contabil, to_char(v_data, 'DD/MM/YYYY'),
                        new.id_apuracao_contabil, to_char(v_inicio, 'DD/MM/YYYY')
            using errcode = 'check_violation';
    end if;
    return new;
end;
$$;

create trigger lancamento_extemporaneo_antes_do_periodo
    before insert or update of id_lancamento_contabil, id_apuracao_contabil
    on norva_fis.lancamento_extemporaneo
    for each row execute function norva_fis.lancamento_extemporaneo_antes_do_periodo();
