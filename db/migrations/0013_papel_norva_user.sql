-- The role the module takes when it connects by itself: logins that may use the module are
-- made members of it, so "set role" needs no password of its own. Roles belong to the whole
-- server, so it may exist already from another database, or be created at this very moment by a
-- migration of another database on the same server.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'norva_user') then
        create role norva_user nologin;
    end if;
exception
    when duplicate_object or unique_violation then
        null;
end $$;

grant usage on schema norva, norva_fis, norva_fin, norva_mat, norva_ger to norva_user;
grant select, insert, update, delete on all tables in schema norva, norva_fis, norva_fin, norva_mat,
    norva_ger to norva_user;
grant usage, select, update on all sequences in schema norva, norva_fis, norva_fin, norva_mat,
    norva_ger to norva_user;
grant execute on all functions in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    to norva_user;
grant execute on all procedures in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    to norva_user;

-- Objects of later migrations, created by the same owner, come with the same rights.
alter default privileges in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    grant select, insert, update, delete on tables to norva_user;
alter default privileges in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    grant usage, select, update on sequences to norva_user;
alter default privileges in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    grant execute on routines to norva_user;
