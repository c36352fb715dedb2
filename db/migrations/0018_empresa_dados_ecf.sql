-- What the ECF's company record (0030) states of a company beside its address: the code of its
-- legal nature (four digits, as the federal table numbers them) and its main economic activity
-- (the seven digits of the fiscal CNAE).
alter table norva_fis.empresa
    add column if not exists natureza_estabelecimento varchar(4)
        check (natureza_estabelecimento ~ '^[0-9]{4}$'),
    add column if not exists cnae varchar(7)
        check (cnae ~ '^[0-9]{7}$');
