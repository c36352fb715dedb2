-- The generated ECD and ECF files are stored whole in their closing after every generation; lz4
-- compresses them several times faster than the default, which a book of millions of lines
-- notices.
alter table norva_fis.apuracao_contabil
    alter column ecd_arquivo_gerado set compression lz4,
    alter column ecf_arquivo_gerado set compression lz4;
